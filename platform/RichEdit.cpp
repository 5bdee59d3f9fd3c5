/*
 * Builds the rich edit on the memo, with a vertical scroll bar that always shows and lines wrapped
 * at the widget's width.
 */
#include "platform/RichEdit.h"

#include <QPlainTextEdit>

namespace platform {

TRichEdit::TRichEdit(TComponent* owner, TWinControl* parent, std::string name) : TMemo(owner, parent, std::move(name)) {
  Edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Edit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

}  // namespace platform
