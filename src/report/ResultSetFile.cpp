#include "ResultSetFile.h"

#include "ClientDataSetPacketSource.h"
#include "PacketFile.h"
#include "StreamPacket.h"
#include "TextFile.h"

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
