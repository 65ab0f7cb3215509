#pragma once
// The standard buttons of the program's dialogs and question boxes with a
// mnemonic each: Qt's own captions have none on most desktops ("Discard",
// "Cancel", "OK"), so that Alt and a letter reached only some of a box's
// buttons. A caption the program gave itself ("&Read Anyway") is kept.

class QDialogButtonBox;
class QMessageBox;

namespace corvex {

void MarkStandardButtons(QDialogButtonBox& box);
void MarkStandardButtons(QMessageBox& box);

}  // namespace corvex
