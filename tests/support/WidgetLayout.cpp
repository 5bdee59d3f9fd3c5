/*
 * Renders a widget tree as text lines, so a test can compare a window's whole state as strings.
 * WidgetLine formats one widget: geometry, enabled and visible flags, tool tip, font, focus
 * policy, and a kind-specific part from Content. WidgetLayout walks the child widgets depth first
 * and prefixes each line with a path built from names. It then appends the widgets of the focus
 * chain that take Tab.
 */
#include "WidgetLayout.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>
#include <functional>

namespace {
std::string S(const QString& s) { return s.toStdString(); }
// Booleans go through this as well, so they print as 0 or 1.
std::string N(long long v) { return std::to_string(v); }

std::string Scrolled(QAbstractScrollArea* a) {
  return N(a->horizontalScrollBar()->value()) + "," + N(a->verticalScrollBar()->value());
}

// A QPlainTextEdit is also a QAbstractScrollArea, so the memo case must come before the generic
// area case or a memo's text would be lost. Any other widget adds nothing.
std::string Content(QWidget* w) {
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // For example, an editable combo with items A and B that shows B gives "combo 1 1 [B][A][B]".
    std::string out = "combo " + N(c->isEditable()) + " " + N(c->currentIndex()) + " [" + S(c->currentText()) + "]";
    for (int i = 0; i < c->count(); ++i) out += "[" + S(c->itemText(i)) + "]";
    return out;
  }
  if (auto* e = qobject_cast<QLineEdit*>(w))
    return "edit [" + S(e->text()) + "] " + N(e->isReadOnly()) + N(e->isModified()) + " " + N(e->maxLength());
  if (auto* l = qobject_cast<QLabel*>(w))
    return "label [" + S(l->text()) + "] " + N(int(l->alignment())) + N(l->wordWrap()) + N(l->autoFillBackground()) +
           N(l->testAttribute(Qt::WA_TranslucentBackground)) + N(l->testAttribute(Qt::WA_TransparentForMouseEvents)) +
           " " + N(l->pixmap().width()) + "x" + N(l->pixmap().height());
  if (auto* m = qobject_cast<QPlainTextEdit*>(w))
    return "memo [" + S(m->toPlainText()) + "] " + N(m->textCursor().position()) + " " + Scrolled(m);
  if (auto* a = qobject_cast<QAbstractScrollArea*>(w)) return "area " + Scrolled(a);
  return "";
}
}  // namespace

std::string WidgetLine(QWidget* w) {
  const QRect g = w->geometry();
  // Visibility is judged against the widget's own window, so a widget counts as shown when it
  // would be shown, even while the window is hidden.
  return S(w->objectName()) + " " + N(g.x()) + "," + N(g.y()) + "," + N(g.width()) + "," + N(g.height()) + " " +
         N(w->isEnabled()) + N(w->isVisibleTo(w->window())) + " [" + S(w->toolTip()) + "] " + S(w->font().toString()) +
         " " + N(int(w->focusPolicy())) + " " + Content(w);
}

std::vector<std::string> WidgetLayout(QWidget* window) {
  std::vector<std::string> out;
  std::function<void(QWidget*, const std::string&)> walk = [&](QWidget* w, const std::string& path) {
    int i = 0;
    for (QObject* child : w->children()) {
      auto* cw = qobject_cast<QWidget*>(child);
      // Non-widget children and child top-level windows, such as dialogs parented here, are
      // skipped and get no index.
      if (!cw || cw->isWindow()) continue;
      const std::string name =
          path + "/" +
          (cw->objectName().isEmpty() ? std::string(cw->metaObject()->className()) + "#" + N(i) : S(cw->objectName()));
      out.push_back(name + " " + WidgetLine(cw));
      walk(cw, name);
      ++i;
    }
  };
  walk(window, "");
  out.push_back("-- Tab --");
  // Follows the focus chain from the window until it comes back round to it, keeping only widgets
  // whose policy includes Tab focus. Unnamed ones are shown by their parent's name and their
  // class.
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus)
      out.push_back(S(w->objectName().isEmpty() ? w->parentWidget()->objectName() + "/" + w->metaObject()->className()
                                                : w->objectName()));
  return out;
}
