#include "ui/widgets/table_panel.h"

#include <QListView>
#include <QVBoxLayout>

#include "ui/document/font_document.h"
#include "ui/views/glyph_cell_delegate.h"
#include "ui/views/glyph_table_model.h"

namespace dotforge::ui {

TablePanel::TablePanel(const FontDocument* font, QWidget* parent)
    : QFrame(parent),
      font_(font),
      model_(new GlyphTableModel(font, this)),
      delegate_(new GlyphCellDelegate(this)),
      view_(new QListView(this)) {
    setObjectName(QStringLiteral("tablePanel"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    view_->setObjectName(QStringLiteral("tableView"));
    view_->setViewMode(QListView::IconMode);
    view_->setFlow(QListView::LeftToRight);
    view_->setWrapping(true);
    view_->setResizeMode(QListView::Adjust);
    view_->setMovement(QListView::Static);
    view_->setUniformItemSizes(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSpacing(1);
    view_->setItemDelegate(delegate_);
    view_->setModel(model_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(view_);

    connect(font_, &FontDocument::tableReset, this, [this] {
        if (font_->isOpen()) delegate_->setCell({font_->cell().width, font_->cell().height});
        view_->doItemsLayout();
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!quiet_ && current.isValid()) Q_EMIT glyphChosen(current.row());
            });
}

void TablePanel::setCurrentGlyph(int index) {
    quiet_ = true;
    const QModelIndex item = model_->index(index);
    view_->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(item);
    quiet_ = false;
}

int TablePanel::currentGlyph() const {
    return view_->currentIndex().row();
}

}  // namespace dotforge::ui
