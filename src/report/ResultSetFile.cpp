#include "report/ResultSetFile.h"

#include "report/ClientDataSetPacketSource.h"
#include "report/PacketFile.h"
#include "report/StreamPacket.h"
#include "platform/TextFile.h"

namespace dravik {

void SavePacketFile(const std::string& path, ClientDataSet& data)
{
    if (!data.active())
        return;
    writeWholeFile(path, {});
    data.finishEdit();
    ClientDataSetPacketSource source(data);
    writePacketFile(path, StreamPacket(source));
}

} // namespace dravik
