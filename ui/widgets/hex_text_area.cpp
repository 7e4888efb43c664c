/*
 * Holds a text in one of two states: up to kEditableLimit characters it lives in the editor's
 * document, beyond that in kept_, with the document empty and the start shown as a placeholder. A
 * non-null kept_ marks the second state, so text(), selectRange() and pasting ask showsExcerpt()
 * first. setText() is the one place that moves between the states, and an oversized paste goes
 * through it too.
 */
#include "ui/widgets/hex_text_area.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMimeData>
#include <QTextCursor>

namespace dotforge::ui {
namespace {

constexpr qsizetype kExcerpt = 120;  // characters of a long text shown at its start

}  // namespace

HexTextArea::HexTextArea(QWidget* parent) : QPlainTextEdit(parent) {}

QString HexTextArea::text() const {
    return showsExcerpt() ? kept_ : toPlainText();
}

void HexTextArea::setText(const QString& text) {
    if (text.size() <= kEditableLimit) {
        if (showsExcerpt()) {
            kept_ = QString();
            setReadOnly(false);
            setPlaceholderText({});
            clear();
        }
        // Replacing through a cursor, unlike setPlainText(), keeps the undo history.
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(text);
        return;
    }
    kept_ = text;
    // The placeholder shows only while the document is empty. kept_ is set first, so that a
    // textChanged slot run by clear() already reads the new text.
    clear();
    setReadOnly(true);
    QString start = text.left(kExcerpt);
    start.replace(u'\n', u' ');
    setPlaceholderText(QCoreApplication::translate(
                           "dotforge",
                           "%1... (%2 characters in all: too long to show or edit here; Copy, "
                           "Paste and the conversions use all of it)")
                           .arg(start, QLocale().toString(text.size())));
}

void HexTextArea::selectRange(qsizetype from, qsizetype length) {
    if (showsExcerpt()) return;
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(from));
    cursor.setPosition(static_cast<int>(from + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

bool HexTextArea::canInsertFromMimeData(const QMimeData* source) const {
    if (source && source->hasUrls())
        for (const QUrl& url : source->urls())
            if (url.isLocalFile()) return false;
    return QPlainTextEdit::canInsertFromMimeData(source);
}

void HexTextArea::insertFromMimeData(const QMimeData* source) {
    // The text box's own paste inserts at the caret; one that makes the text too long to show
    // keeps the whole result apart instead.
    const QString pasted = source ? source->text() : QString();
    // The selection about to be replaced is not subtracted, so the sum can pass the limit though
    // the result fits; setText() then decides by the real length.
    if (showsExcerpt() || toPlainText().size() + pasted.size() <= kEditableLimit)
        return QPlainTextEdit::insertFromMimeData(source);
    const QTextCursor cursor = textCursor();
    const QString current = toPlainText();
    setText(current.left(cursor.selectionStart()) + pasted + current.mid(cursor.selectionEnd()));
}

}  // namespace dotforge::ui
