#pragma once

class QPrinter;
class QTextEdit;

namespace tovex {

// Prints the content of a rich-text pane, or its selection when the printer
// was set to print the selection, honouring the page range chosen.
//
// A pane that does not wrap its lines (a report, whose columns are lined up
// with blanks) keeps every line whole on paper: when its widest line is wider
// than the printable width, the whole text is scaled down until that line
// fits (a landscape page needs less of it). A pane that wraps its lines wraps
// them at the page width.
//
// False when nothing could be printed (the printer cannot be opened).
bool PrintPane(const QTextEdit& pane, QPrinter& printer);

} // namespace tovex
