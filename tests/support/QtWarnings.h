#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

namespace dravik::test {

// Records Qt's warnings while it lives (Qt's model checks and item views
// report through them), so that a test can require there were none.
class QtWarnings {
public:
    QtWarnings()
    {
        seen().clear();
        previous_ = qInstallMessageHandler(&QtWarnings::record);
    }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    static std::vector<std::string>& seen()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // The offscreen platform notes what it lacks; that is no fault of the code under test.
        if (type != QtDebugMsg && type != QtInfoMsg
            && !message.startsWith(QLatin1String("This plugin does not support")))
            seen().push_back(message.toStdString());
    }
    QtMessageHandler previous_;
};

} // namespace dravik::test
