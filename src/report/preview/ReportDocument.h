#pragma once

#include "packet/PacketReader.h"
#include "platform/CodePage.h"
#include "report/preview/ReportPages.h"

#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace dravik {

// What the preview shows: the pages of the saved result, or why there are none.
class ReportDocument {
public:
    // Reads the result file and the layout file; never raises for what they hold.
    static std::unique_ptr<ReportDocument> load(
        const std::string& layoutPath, const std::string& dataPath, CodePage codePage, QString date);

    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    const ReportPages* pages() const { return pages_ ? &*pages_ : nullptr; }
    // UTF-8: why there are no pages, or what the status line says about them.
    const std::string& problem() const { return problem_; }
    const std::string& notice() const { return notice_; }

private:
    explicit ReportDocument(CodePage codePage);

    CodePage codePage_;
    std::optional<DataPacket> packet_;
    std::optional<ReportPages> pages_;
    std::string problem_;
    std::string notice_;
};

} // namespace dravik
