// Forms (top-level windows) and the screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Controls.h"

class QVBoxLayout;
class QEventLoop;

namespace platform {

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TPosition { poDesigned, poScreenCenter };
enum class TBorderStyle { bsSizeable, bsDialog, bsNone };
enum class TWindowState { wsNormal, wsMaximized };
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TMainMenu;

// A window. Created hidden; owned by the application object (or by its creator).
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner, std::string name = {});
  ~TForm() override;

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  void SetClientSize(int width, int height);
  void SetPosition(TPosition position) { position_ = position; }
  void SetBorderStyle(TBorderStyle style);
  // A dialog border without border icons: the title bar has no close box, so only the form's own
  // buttons close it.
  void SetWithoutBorderIcons();
  // Keeps the window above the others.
  void SetStayOnTop(bool stayOnTop);
  // The form's background colour (0xRRGGBB).
  void SetColor(unsigned rgb);
  void SetWindowState(TWindowState state) { windowState_ = state; }
  TWindowState WindowState() const { return windowState_; }
  void SetMenu(TMainMenu* menu);
  // A dialog as the designs give them: the caption, a dialog border with the close box only,
  // centred on the screen, the library's default dialog font, and the client size.
  void SetDialog(const std::string& caption, int clientWidth, int clientHeight);
  QWidget* ClientWidget() const override;

  void Show();
  void Hide();
  // Shows the form modally; returns its modal result when it has closed.
  int ShowModal();
  bool Modal() const { return modal_; }
  // Runs OnClose; closes (hides, or ends the program for the main form) unless the handler
  // answered caNone.
  void Close();
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result);
  // Sets the outer height (frame included) and centres the window.
  void SetOuterHeightAndCenter(int height);
  // Sets the outer height (frame included) and puts the frame's top edge `top` pixels below the top
  // of the screen, leaving the left edge.
  void SetOuterHeightAndTop(int height, int top);
  // A dialog border whose title bar shows no buttons at all.
  void SetNoTitleBarButtons();
  void Center();

  TNotifyEvent OnShow;
  std::function<void(TObject* sender, TCloseAction& action)> OnClose;
  // (sender, wheel delta, handled)
  std::function<void(TObject* sender, int wheelDelta, bool& handled)> OnMouseWheel;

  // The real modal loop; used by the UI service that shows real windows.
  void RunModalLoop();

  class Window;

 private:
  Window* window_;
  QWidget* client_;
  QVBoxLayout* layout_;
  TPosition position_ = TPosition::poDesigned;
  TWindowState windowState_ = TWindowState::wsNormal;
  bool modal_ = false;
  int modalResult_ = mrNone;
  QEventLoop* modalLoop_ = nullptr;
  bool closing_ = false;
  friend class Window;
  friend class TApplication;
};

// The screen's size; tests may fix it.
struct Screen {
  static int Height();
  static int Width();
  // The installed font families, in the font list's order.
  static std::vector<std::string> Fonts();
  static void SetSizeForTesting(int width, int height);
};

}  // namespace platform
