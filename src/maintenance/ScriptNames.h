#pragma once

#include <array>
#include <string_view>

namespace dravik {

// The files the maintenance commands write on drive C:: each command writes
// its own script and then the launcher that calls it.
inline constexpr std::string_view kFixScript = "c:\\Fix.bat";
inline constexpr std::string_view kBackupScript = "c:\\Backup.bat";
inline constexpr std::string_view kRestoreScript = "c:\\Restore.bat";
inline constexpr std::string_view kLauncher = "c:\\go.bat";

// The same four as closing the window deletes them, in that order; names on
// drive C: match without regard to case, so "c:\backup.bat" is kBackupScript.
inline constexpr std::array<std::string_view, 4> kLeftoverScripts
    = { "c:\\Fix.bat", "c:\\go.bat", "c:\\backup.bat", "c:\\Restore.bat" };

} // namespace dravik
