#pragma once
// The employee card report repDocumento: one A4 portrait page with the name
// as title, the photo and 24 labelled field boxes, every object placed on
// the page itself (no bands). Lengths are in millimetres from the corner of
// the printable area, turned into report units with ReportMm.

#include "reports/Report.h"

#include <array>
#include <functional>
#include <memory>

// The 25 value memos in the order the card fills them; each takes the text
// of the registry window's control of the same name. The layout names the
// languages memo "txtlingue": it is found without regard to case.
extern const std::array<const char *, 25> MemoScheda;

std::unique_ptr<Report> CreaReportScheda();

// Fills repDocumento: page portrait, the photo (of dimensioneFoto pixels)
// into imgLogo, then each memo of MemoScheda with valore(name) trimmed.
// Throws ErroreReport when an object is missing.
void RiempiReportScheda(Report &repDocumento, const std::function<QString(const QString &)> &valore,
                        std::shared_ptr<const QImage> foto, const QSize &dimensioneFoto);
