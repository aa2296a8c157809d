#pragma once

#include "platform/CodePage.h"
#include "workbench/ClientDataSet.h"

#include <string>

namespace dravik {

// The result set's save to file. A closed result set writes nothing (an
// existing file stays as it is). Otherwise the file is created first, then an
// edit in progress is finished (a changed row is posted, and so written back),
// then the packet of the whole content is built and written. When the packet
// cannot be built (EDBClient) the file stays empty. `codePage` is that of the
// column names (see ClientDataSetPacketSource); nullptr: the locale's.
void SavePacketFile(const std::string& path, ClientDataSet& data, const CodePage* codePage = nullptr);

} // namespace dravik
