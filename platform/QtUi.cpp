// The UI service of the running program: real Qt dialogs.
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/Application.h"
#include "platform/Forms.h"

namespace platform {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

// "Wendolia|*.wdl" -> "Wendolia (*.wdl)"
QString QtFilter(const std::string& filter) {
  QStringList parts = Q(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + parts[i + 1] + ")";
  return out.join(";;");
}

QWidget* ActiveWindow() { return QApplication::activeWindow(); }

// A window title as given. Qt puts the program's name in place of an empty title, so an empty
// caption becomes a blank, which shows as no title at all.
QString Title(const std::string& caption) { return caption.empty() ? QStringLiteral(" ") : Q(caption); }

// A box without a Cancel button answers only through its buttons: Esc and the close box do
// nothing (Qt would press "Nie" or "OK" for them).
class NoEscape : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      e->ignore();
      return true;
    }
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (key->matches(QKeySequence::Cancel)) {
        e->accept();
        return true;
      }
    }
    return false;
  }
};

// Ctrl+C in a message box copies it whole, as Windows does: caption, text and buttons between
// dashed lines, so that a message can be passed on word for word.
class CopyWhole : public QObject {
 public:
  explicit CopyWhole(QMessageBox* box) : QObject(box), box_(box) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) return false;
    const QString line = QStringLiteral("---------------------------\n");
    QString buttons;
    for (QAbstractButton* button : box_->buttons()) buttons += button->text() + QStringLiteral("   ");
    QGuiApplication::clipboard()->setText(line + box_->windowTitle().trimmed() + "\n" + line + box_->text() + "\n" +
                                          line + buttons + "\n" + line);
    return true;
  }

 private:
  QMessageBox* box_;
};

class QtUiService : public UiService {
 public:
  int MessageBox(const std::string& text, const std::string& caption, int flags) override {
    QMessageBox box(ActiveWindow());
    box.setWindowTitle(Title(caption));
    box.setText(Q(text));
    box.setTextFormat(Qt::PlainText);
    switch (flags & 0xF0) {
      case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: box.setIcon(QMessageBox::NoIcon);
    }
    QPushButton *ok = nullptr, *cancel = nullptr, *yes = nullptr, *no = nullptr;
    switch (flags & 0x0F) {
      case MB_YESNO:
        yes = box.addButton("Tak", QMessageBox::YesRole);
        no = box.addButton("Nie", QMessageBox::NoRole);
        box.setDefaultButton(yes);
        break;
      case MB_YESNOCANCEL:
        yes = box.addButton("Tak", QMessageBox::YesRole);
        no = box.addButton("Nie", QMessageBox::NoRole);
        cancel = box.addButton("Anuluj", QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        break;
      case MB_OKCANCEL:
        ok = box.addButton("OK", QMessageBox::AcceptRole);
        cancel = box.addButton("Anuluj", QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        break;
      default:
        ok = box.addButton("OK", QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
    }
    if (!cancel) box.installEventFilter(new NoEscape(&box));
    box.installEventFilter(new CopyWhole(&box));
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes && yes) return IDYES;
    if (clicked == no && no) return IDNO;
    if (clicked == ok && ok) return IDOK;
    if (clicked == cancel && cancel) return IDCANCEL;
    // Closed without a button: only a box with a Cancel button can be.
    return IDCANCEL;
  }

  void RunModal(TForm& form) override { form.RunModalLoop(); }

  bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(ActiveWindow(), Title(caption), Q(prompt), QLineEdit::Normal, Q(value), &ok);
    if (ok) value = text.toStdString();
    return ok;
  }

  std::optional<std::string> OpenFileDialog(const FileDialogOptions& o) override {
    const QString name = QFileDialog::getOpenFileName(ActiveWindow(), Q(o.title), Q(o.fileName), QtFilter(o.filter));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
  }

  std::optional<std::string> SaveFileDialog(const FileDialogOptions& o) override {
    QFileDialog dialog(ActiveWindow(), Q(o.title), QString(), QtFilter(o.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks itself before replacing a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(Q(o.defaultExt));
    dialog.selectFile(Q(o.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
  }

  std::optional<std::string> PrintToFileDialog(const FileDialogOptions& o) override {
    QFileDialog dialog(ActiveWindow(), Q(o.title), QString(), QtFilter(o.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(o.defaultExt));
    dialog.selectFile(Q(o.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
  }

  bool ShellOpen(const std::string& target, int) override {
    const QString t = Q(target);
    const QUrl url = t.contains("://") ? QUrl(t) : QUrl::fromLocalFile(t);
    return QDesktopServices::openUrl(url);
  }
};
}  // namespace

UiService* CreateQtUiService() { return new QtUiService; }

}  // namespace platform
