#pragma once
// Message boxes, file, folder and colour dialogs and the wait cursor. Every
// one of them takes its answer from the test script while a script is active.
#include <optional>
#include <string>

#include "platform/core/Types.h"

class QFileDialog;
class QWidget;

namespace platform {

// Results and styles of message boxes, valued as the original's.
enum : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDYES = 6,
  IDNO = 7,
};
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_YESNO = 0x4,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
};

// The caption of message boxes (the program's title).
void SetMessageBoxCaption(const std::string& caption);
// The window message boxes and dialogs are centred on.
void SetDialogOwner(QWidget* owner);
QWidget* DialogOwner();

// A box that cannot be shown for want of memory writes its text to the
// standard error instead, and answers No or Cancel to a question: it never
// raises std::bad_alloc.
int MessageBox(const std::string& text, unsigned style = MB_OK | MB_ICONEXCLAMATION);

// Filters in the original's form: "name|pattern|name|pattern||", patterns
// separated by ";". The chosen file's folder becomes the current directory.
std::optional<std::string> GetOpenFileName(const std::string& filter, const std::string& title = {});
// defaultExt without the dot; asks before overwriting an existing file unless
// confirmOverwrite is false (for callers that ask themselves).
std::optional<std::string> GetSaveFileName(const std::string& filter, const std::string& defaultExt,
                                           const std::string& initialName, const std::string& title = {},
                                           bool confirmOverwrite = true);
std::optional<std::string> BrowseForFolder(const std::string& title);
// Makes a file dialog the program's own (Qt's widgets, not the desktop's
// dialog) with its list in the program's locale: size, type and date as wide
// as what they show, the names in the room left, shortened when they are
// longer. Every file dialog of the program goes through it.
void PrepareFileDialog(QFileDialog& dialog);
// Full colour dialog starting on initial; nullopt when cancelled.
std::optional<COLORREF> ChooseColor(COLORREF initial);

// Opens a local file or a web address with the desktop's default program
// (the original's shell "open"); false when it cannot. Under the test script
// nothing is launched: the target is recorded, and a local file must exist.
bool ShellOpen(const std::string& target);

// Wait cursor for the lifetime of the object; nests.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};
void BeginWaitCursor();
void EndWaitCursor();

// Patterns of a filter string, for tests: "a|*.jpg;*.jpeg|b|*.png||" gives
// the Qt name filters "a (*.jpg *.jpeg)" and "b (*.png)".
std::string QtNameFilters(const std::string& filter);

}  // namespace platform
