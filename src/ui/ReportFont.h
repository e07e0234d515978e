#pragma once

class QFont;
class QTextDocument;

namespace tovex {

// Moves a report shown in a pane from one pane font to another: text in the
// old family takes the new family, and every size moves by the difference
// of the two sizes (to 1 point at least), so that the smaller and larger
// parts of the report keep their place. Text in other families (chosen by
// the user for a selection) keeps its family. Colours and styles stay.
void ChangeReportFont(QTextDocument& doc, const QFont& from, const QFont& to);

} // namespace tovex
