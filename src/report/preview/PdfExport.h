#pragma once

#include <QString>

namespace dravik {

class ReportPages;

// Writes every page to a PDF file; false when the file cannot be written.
bool exportPdf(const ReportPages& pages, const QString& fileName);

} // namespace dravik
