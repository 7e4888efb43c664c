#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <string>

#include "core/glyph/glyph_plane.h"

class QAction;
class QLineEdit;

namespace dotforge::ui {

class EditSession;
class HexTextArea;
class ReadingPicker;
class TargetPanel;
class WindowAccess;

// The glyph as bytes and back: Glyph -> Hex and B/W Image -> Hex write the hex text in the
// session's target (the layout and the text's format of the target panel), Hex -> Glyph reads
// it (a list, or source text read as the tool reads it, its size and layout where it states
// them, else the reading the user picks), and Copy and Paste move the text through the
// clipboard.
class HexController : public QObject {
    Q_OBJECT

  public:
    HexController(EditSession& session, HexTextArea& text, QLineEdit& prefix, TargetPanel& target,
                  const ReadingPicker& readings, WindowAccess& window, QObject* parent);

    QAction* glyphToHexAction() const { return glyphToHex_; }
    QAction* hexToGlyphAction() const { return hexToGlyph_; }
    QAction* imageToHexAction() const { return imageToHex_; }
    QAction* copyTextAction() const { return copyText_; }
    QAction* pasteTextAction() const { return pasteText_; }
    // In menu order.
    QList<QAction*> actions() const {
        return {glyphToHex_, hexToGlyph_, imageToHex_, copyText_, pasteText_};
    }

    // The text of a file dropped on the window, as Paste brings the clipboard's.
    void setText(const QString& text);

  private:
    void glyphToHex();
    void hexToGlyph();
    void imageToHex();
    void copyText();
    void pasteText();
    // The plane as hex text in the session's target, with prefix for the list.
    std::string hexOf(const GlyphPlane& plane, const std::string& prefix) const;

    EditSession& session_;
    HexTextArea& text_;
    QLineEdit& prefix_;
    TargetPanel& target_;
    const ReadingPicker& readings_;
    WindowAccess& window_;
    QAction* glyphToHex_ = nullptr;
    QAction* hexToGlyph_ = nullptr;
    QAction* imageToHex_ = nullptr;
    QAction* copyText_ = nullptr;
    QAction* pasteText_ = nullptr;
};

}  // namespace dotforge::ui
