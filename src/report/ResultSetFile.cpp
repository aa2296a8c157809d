/*
 * Saves an active result set as a packet file, creating the file before finishing any edit and
 * building the packet.
 */
#include "report/ResultSetFile.h"

#include "report/ClientDataSetPacketSource.h"
#include "report/PacketBuilder.h"

namespace dravik {

void SavePacketFile(const std::string& path, ClientDataSet& data, const CodePage* codePage)
{
    if (!data.active())
        return;
    PacketFile file(path);
    data.finishEdit();
    ClientDataSetPacketSource source(data, codePage);
    writePacket(source, file);
}

} // namespace dravik
