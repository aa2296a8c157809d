#pragma once

#include "workbench/MemoText.h"

#include <string>

namespace dravik {

// "Save As": the editor's text byte for byte, nothing added; the file is
// created or replaced. EFCreateError "Cannot create file "%s". %s".
void saveStatementFile(const std::string& path, const MemoText& memo);

// "Load From": the file up to its first NUL becomes the editor's whole text
// (lone CR or LF become CR LF). EFOpenError "Cannot open file "%s". %s", or
// EMemoCapacityError; on failure the editor keeps its text.
void loadStatementFile(const std::string& path, MemoText& memo);

} // namespace dravik
