/*
 * Builds what the preview shows from a result file and a layout file, turning each failure into a
 * problem text instead of an exception. Each document ends with either pages or a problem. The
 * pages refer to the document's own packet and code page, so they are built after both and live in
 * the same object.
 */
#include "report/preview/ReportDocument.h"

#include "packet/EDBClient.h"
#include "packet/PacketFile.h"
#include "platform/Error.h"

namespace dravik {

ReportDocument::ReportDocument(CodePage codePage)
    : codePage_(std::move(codePage))
{
}

std::unique_ptr<ReportDocument> ReportDocument::load(
    const std::string& layoutPath, const std::string& dataPath, CodePage codePage, QString date)
{
    std::unique_ptr<ReportDocument> document(new ReportDocument(std::move(codePage)));
    const CodePage& text = document->codePage_;
    if (dataPath.empty()) {
        document->problem_ = "The exchange file names no result file.";
        return document;
    }
    try {
        document->packet_.emplace(readPacketFile(dataPath));
    } catch (const Error& e) {
        document->problem_ = "The result cannot be shown. " + text.toUtf8(e.what());
        return document;
    }
    ReportPlan plan = planReport(*document->packet_, layoutPath, readLayoutFile(layoutPath), text);
    document->notice_ = plan.notice;
    document->pages_.emplace(*document->packet_, std::move(plan), text, std::move(date));
    // Numbers are never cut, so a report whose number columns overflow the width gets no pages.
    if (!document->pages_->fitsPage()) {
        document->pages_.reset();
        document->problem_ = "The report does not fit on a page: its numbers alone are wider than the page, "
                             "and a number is never cut.";
    }
    return document;
}

} // namespace dravik
