#include "ui/document/edit_session.h"

#include <QUndoStack>
#include <algorithm>

#include "core/font/table_operations.h"
#include "core/glyph/plane_edits.h"
#include "ui/document/dimension_value.h"
#include "ui/document/glyph_commands.h"
#include "ui/document/table_commands.h"

namespace dotforge::ui {
namespace {

// Up to this many steps are kept: a step of the editor's glyph holds at most two bits per cell.
constexpr int kUndoLimit = 500;

// The cells in which two planes of one size differ, as one rectangle; empty when none do.
QRect ChangedCells(const GlyphPlane& before, const GlyphPlane& after) {
    QRect changed;
    after.forEachCell([&](int column, int row) {
        if (before.isLit(column, row) != after.isLit(column, row))
            changed |= QRect(column, row, 1, 1);
    });
    return changed;
}

}  // namespace

EditSession::EditSession(QObject* parent)
    : QObject(parent),
      glyph_(new GlyphDocument(16, 16, this)),
      pictures_(new PictureDocument(this)),
      font_(new FontDocument(this)),
      undoStack_(new QUndoStack(this)) {
    undoStack_->setUndoLimit(kUndoLimit);
    // The editor's own glyph shows while no glyph of a table does.
    connect(glyph_, &GlyphDocument::cellsChanged, this, [this](QRect cells) {
        if (!showsTableGlyph()) Q_EMIT cellsChanged(cells);
    });
    connect(glyph_, &GlyphDocument::dimensionsChanged, this, [this] {
        if (!showsTableGlyph()) Q_EMIT dimensionsChanged();
    });
    connect(glyph_, &GlyphDocument::sizeTextsChanged, this, [this] {
        if (!font_->isOpen()) Q_EMIT sizeTextsChanged();
    });
    // The views of the table hear of its changes from the session, before the glyph shown
    // follows them.
    connect(font_, &FontDocument::tableReset, this, &EditSession::followTableReset);
    connect(font_, &FontDocument::glyphsChanged, this, &EditSession::followGlyphsChanged);
    connect(font_, &FontDocument::glyphsRearranged, this, &EditSession::followGlyphsRearranged);
    // The table's changes are its steps away from the file as saved: the stack says so.
    connect(undoStack_, &QUndoStack::cleanChanged, this, [this] {
        const bool modified = isModified();
        if (modified == modified_) return;
        modified_ = modified;
        Q_EMIT modifiedChanged(modified);
    });
}

const GlyphPlane& EditSession::plane() const {
    return showsTableGlyph() ? shownPlane_ : glyph_->plane();
}

const GlyphDocument::SizeTexts& EditSession::sizeTexts() const {
    return font_->isOpen() ? cellTexts_ : glyph_->sizeTexts();
}

void EditSession::showGlyph(int index) {
    if (!font_->isOpen() || index < 0 || index >= font_->glyphCount() || index == shown_) return;
    const GlyphPlane before = plane();
    shown_ = index;
    shownPlane_ = font_->glyphPlane(index);
    announce(before);
    Q_EMIT shownGlyphChanged(index);
}

void EditSession::announce(const GlyphPlane& before) {
    const GlyphPlane& now = plane();
    if (before.width() != now.width() || before.height() != now.height()) {
        Q_EMIT dimensionsChanged();
        Q_EMIT cellsChanged(bounds());
        return;
    }
    if (const QRect changed = ChangedCells(before, now); !changed.isEmpty())
        Q_EMIT cellsChanged(changed);
}

void EditSession::refreshShown() {
    if (shown_ < 0) return;
    const GlyphPlane before = plane();
    shownPlane_ = font_->glyphPlane(shown_);
    announce(before);
}

void EditSession::followGlyphsRearranged(int index) {
    Q_EMIT tableRestarted();
    const GlyphDocument::SizeTexts texts{QString::number(font_->cell().width),
                                         QString::number(font_->cell().height)};
    const bool newCell = texts != cellTexts_;
    cellTexts_ = texts;
    const GlyphPlane before = plane();
    shown_ = std::clamp(index, 0, font_->glyphCount() - 1);
    if (shown_ >= 0) shownPlane_ = font_->glyphPlane(shown_);
    announce(before);
    if (newCell) Q_EMIT sizeTextsChanged();
    Q_EMIT shownGlyphChanged(shown_);
}

void EditSession::followTableReset() {
    Q_EMIT tableRestarted();
    const GlyphPlane before = plane();
    shown_ = -1;
    if (font_->isOpen()) {
        cellTexts_ = {QString::number(font_->cell().width), QString::number(font_->cell().height)};
        if (font_->glyphCount() > 0) {
            shown_ = 0;
            shownPlane_ = font_->glyphPlane(0);
        }
    }
    announce(before);
    Q_EMIT sizeTextsChanged();
    Q_EMIT shownGlyphChanged(shown_);
}

void EditSession::followGlyphsChanged(int first, int count) {
    Q_EMIT glyphsChanged(first, count);
    // A step on another glyph (undone or redone) brings that glyph into the editor.
    if (shown_ >= first && shown_ < first + count)
        refreshShown();
    else
        showGlyph(first);
}

void EditSession::toggle(QPoint cell) {
    if (!bounds().contains(cell)) return;
    if (!showsTableGlyph()) {
        undoStack_->push(new ToggleCell(*glyph_, cell));
        return;
    }
    GlyphPlane after = plane();
    after.toggle(cell.x(), cell.y());
    changePlane(QStringLiteral("Toggle"), after);
}

bool EditSession::changePlane(const QString& name, const GlyphPlane& after, int stroke) {
    if (!showsTableGlyph()) {
        undoStack_->push(new ChangePlane(*glyph_, name, glyph_->plane(), after, stroke));
        return false;
    }
    const FontBox& cell = font_->cell();
    const bool fit = after.width() != cell.width || after.height() != cell.height;
    // Cut or padded at the right and bottom.
    const GlyphPlane fitted =
        fit ? ResizeCanvas(after, cell.width, cell.height, Anchor::TopLeft) : after;
    const Result<TableGlyph> drawn = GlyphOfPlane(font_->glyph(shown_), font_->editCell(), fitted);
    if (drawn.ok()) pushTableGlyph(name, *drawn, stroke);
    return fit;
}

void EditSession::pushTableGlyph(const QString& name, TableGlyph after, int stroke) {
    const TableGlyph& before = font_->glyph(shown_);
    if (after == before) return;
    undoStack_->push(
        new SetTableGlyphs(*font_, name, shown_, {before}, {std::move(after)}, stroke));
}

bool EditSession::takeGlyph(const QString& name, const GlyphPlane& plane) {
    if (showsTableGlyph()) return changePlane(name, plane);
    const GlyphDocument::SizeTexts texts{QString::number(plane.width()),
                                         QString::number(plane.height())};
    undoStack_->push(
        new ResizeGlyph(*glyph_, 0, -1, {glyph_->sizeTexts(), glyph_->plane()}, {texts, plane}));
    return false;
}

void EditSession::resizeFromField(int field, int fieldSession, const QString& text) {
    // A table's cell is the table's: its fields do not change it.
    if (font_->isOpen()) return;
    GlyphDocument::SizeTexts texts = glyph_->sizeTexts();
    QString& typed = field == 0 ? texts.columns : texts.rows;
    // A field that shows the glyph's size has only followed it (undo, redo).
    if (typed == text) return;
    typed = text;
    // Every new size clears the glyph.
    GlyphPlane plane = glyph_->plane();
    plane.setDimensions(DimensionValue(texts.columns), DimensionValue(texts.rows));
    plane.clear();
    undoStack_->push(new ResizeGlyph(*glyph_, field, fieldSession,
                                     {glyph_->sizeTexts(), glyph_->plane()}, {texts, plane}));
}

void EditSession::setHexTarget(const HexTarget& target) {
    if (target == hexTarget_) return;
    hexTarget_ = target;
    Q_EMIT hexTargetChanged();
}

bool EditSession::isModified() const {
    return font_->isOpen() && !undoStack_->isClean();
}

Status EditSession::openFont(const QString& path, const FontReadOptions& read) {
    if (Status opened = font_->open(path, read); !opened.ok()) return opened;
    // The steps before were of another glyph or another table.
    undoStack_->clear();
    Q_EMIT tableChanged();
    return {};
}

void EditSession::createTable(GlyphTable table) {
    font_->create(std::move(table));
    undoStack_->clear();
    Q_EMIT tableChanged();
}

void EditSession::closeFont() {
    if (!font_->isOpen()) return;
    // The editor keeps the glyph it shows, of no table from then on.
    glyph_->setSize(cellTexts_, plane());
    font_->close();
    undoStack_->clear();
    Q_EMIT tableChanged();
}

Status EditSession::saveFont() {
    if (Status saved = font_->save(); !saved.ok()) return saved;
    undoStack_->setClean();
    return {};
}

Status EditSession::saveFontAs(const QString& path, FontFormat format) {
    // The file read back is the table from now on, its glyphs perhaps in another order (a C table
    // holds every code from its first to its last): the glyph of the same code stays shown.
    std::optional<std::uint32_t> code;
    if (shown_ >= 0) code = font_->glyph(shown_).code;
    if (Status saved = font_->saveAs(path, format); !saved.ok()) return saved;
    // The steps to undo were of the table as it was before it was read back.
    undoStack_->clear();
    const auto& glyphs = font_->table().glyphs;
    const auto same = std::find_if(glyphs.begin(), glyphs.end(), [&](const TableGlyph& glyph) {
        return code && glyph.code == code;
    });
    if (same != glyphs.end()) showGlyph(static_cast<int>(same - glyphs.begin()));
    Q_EMIT tableChanged();
    return {};
}

Status EditSession::addGlyph(int current) {
    const GlyphTable& table = font_->table();
    const Result<NewGlyphPlace> place = PlaceOfNewGlyph(table, font_->rules(), current);
    if (!place.ok()) return place.error();
    const int at = static_cast<int>(place->index);
    undoStack_->push(
        new SpliceTableGlyphs(*font_, QStringLiteral("Add a glyph"), at, {},
                              {BlankGlyph(table, font_->editCell(), place->code, at - 1)}));
    return {};
}

Status EditSession::removeGlyphs(const std::vector<int>& glyphs) {
    if (glyphs.empty()) return {};
    if (Status allowed = CheckRemoval(font_->table(), font_->inCFile(), glyphs.size());
        !allowed.ok())
        return allowed;
    // Runs of neighbours, removed from the last so that the places of the others hold.
    undoStack_->beginMacro(QStringLiteral("Remove glyphs"));
    std::size_t end = glyphs.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && glyphs[begin - 1] == glyphs[begin] - 1) --begin;
        std::vector<TableGlyph> removed;
        for (std::size_t i = begin; i < end; ++i) removed.push_back(font_->glyph(glyphs[i]));
        undoStack_->push(new SpliceTableGlyphs(*font_, QStringLiteral("Remove glyphs"),
                                               glyphs[begin], std::move(removed), {}));
        end = begin;
    }
    undoStack_->endMacro();
    return {};
}

Status EditSession::setGlyphCode(int index, std::uint32_t code) {
    const TableGlyph& glyph = font_->glyph(index);
    const Result<TableGlyph> coded =
        GlyphWithCode(font_->table(), font_->format(), static_cast<std::size_t>(index), code);
    if (!coded.ok()) return coded.error();
    if (*coded == glyph) return {};
    undoStack_->push(
        new SetTableGlyphs(*font_, QStringLiteral("Set the code"), index, {glyph}, {*coded}));
    return {};
}

Status EditSession::setAdvance(const std::vector<int>& glyphs, int advance) {
    if (Status allowed = CheckAdvance(font_->editCell()); !allowed.ok()) return allowed;
    if (glyphs.empty()) return {};
    // The glyphs from the first to the last, those between them unchanged.
    const int first = glyphs.front();
    std::vector<TableGlyph> before;
    for (int i = first; i <= glyphs.back(); ++i) before.push_back(font_->glyph(i));
    std::vector<TableGlyph> after = before;
    for (const int i : glyphs) after[static_cast<std::size_t>(i - first)].advance = advance;
    undoStack_->push(new SetTableGlyphs(*font_, QStringLiteral("Set the advance"), first,
                                        std::move(before), std::move(after)));
    return {};
}

Status EditSession::setCellSize(int width, int height) {
    const GlyphTable& table = font_->table();
    Result<GlyphTable> resized =
        ResizedCells(table, font_->editCell(), font_->inCFile(), width, height);
    if (!resized.ok()) return resized.error();
    if (width == font_->cell().width && height == font_->cell().height) return {};
    undoStack_->push(new ReplaceTable(*font_, QStringLiteral("Cell size"), std::max(0, shown_),
                                      table, std::move(*resized)));
    return {};
}

Status EditSession::setBaseline(int rowsAbove) {
    const FontBox& cell = font_->cell();
    const int now = cell.height + cell.yOffset;
    if (rowsAbove != now)
        undoStack_->push(new MoveTableBaseline(*font_, std::max(0, shown_), rowsAbove - now));
    return {};
}

std::size_t EditSession::pasteGlyphs(int at, const std::vector<TableGlyph>& glyphs) {
    const std::size_t count =
        std::min(glyphs.size(), static_cast<std::size_t>(font_->glyphCount() - at));
    std::vector<TableGlyph> before;
    std::vector<TableGlyph> after;
    for (std::size_t i = 0; i < count; ++i) {
        const TableGlyph& target = font_->glyph(at + static_cast<int>(i));
        before.push_back(target);
        after.push_back(PastedGlyph(target, glyphs[i], font_->editCell()));
    }
    if (count > 0)
        undoStack_->push(new SetTableGlyphs(*font_, QStringLiteral("Paste glyphs"), at,
                                            std::move(before), std::move(after)));
    return count;
}

Result<OneBitPicture> EditSession::picturePixels() {
    const GlyphDocument::SizeTexts& size = sizeTexts();
    return pictures_->sourcePixels(DimensionValue(size.columns), DimensionValue(size.rows));
}

}  // namespace dotforge::ui
