#include "ui/window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>

#include "core/font/font_formats.h"
#include "ui/controllers/drawing_controller.h"
#include "ui/controllers/error_boundary.h"
#include "ui/controllers/hex_controller.h"
#include "ui/controllers/picture_controller.h"
#include "ui/controllers/prompts.h"
#include "ui/controllers/reading_picker.h"
#include "ui/controllers/table_controller.h"
#include "ui/document/dimension_value.h"
#include "ui/document/edit_session.h"
#include "ui/document/file_input.h"
#include "ui/text/messages.h"
#include "ui/views/grid_metrics.h"
#include "ui/views/grid_view.h"
#include "ui/views/preview_surface.h"
#include "ui/widgets/dimension_field.h"
#include "ui/widgets/enter_presses.h"
#include "ui/widgets/named.h"
#include "ui/widgets/table_panel.h"
#include "ui/window/accessible_texts.h"
#include "ui/window/window_font.h"
#include "ui/window/window_regions.h"

namespace dotforge::ui {
namespace {

// Places every widget of a tree now, parents before children, as showing it would; so that the
// window has its design geometry, and the grids their layout, before it is first shown.
void PlaceNow(QWidget* widget) {
    if (QLayout* layout = widget->layout()) layout->activate();
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        PlaceNow(child);
}

// The one local file a drag carries, if that is what it carries.
QString DraggedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

MainWindow::MainWindow(const MainWindowOptions& options)
    : session_(new EditSession(this)),
      dialogs_(std::make_unique<DialogPrompts>(this)),
      prompts_(dialogs_.get()) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Dotforge"));
    setFont(WindowFont());
    setAcceptDrops(true);

    regions_ = std::make_unique<WindowRegions>(*this, *session_);
    // The table panel stands beside the window's own regions, shown only while a table is open;
    // hidden, it takes no room and the window is its regions alone.
    auto* area = Named(new QWidget(this), "windowArea");
    auto* areaLayout = new QHBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->setSpacing(0);
    areaLayout->addWidget(regions_->client, 1);
    tablePanel_ = new TablePanel(*session_, area);
    tablePanel_->setMinimumWidth(TablePanel::kDesignWidth);
    tablePanel_->hide();
    areaLayout->addWidget(tablePanel_);
    setCentralWidget(area);

    buildFeatures();
    buildMenus();
    regions_->setCaptions(options.localeName);
    regions_->setTabOrders();
    setMinimumSize(WindowRegions::kMinimumSize + QSize(0, menuBar()->sizeHint().height()));
    resize(designSize());
    PlaceNow(this);
    DescribeControls(*this);
    LetEnterPressButtons(*this);

    // Start-up: the grids take the fields' 16 x 16, then every pixel, never written and so lit,
    // is reversed to dark.
    layoutGrids();
    session_->glyph().reverse();
}

MainWindow::~MainWindow() {
    // Children are destroyed after this body; what they signal on the way (a field losing the
    // focus clamps its text) must not reach handlers of a window that is half gone.
    regions_->editorGrid->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
    for (QObject* feature : {static_cast<QObject*>(drawing_), static_cast<QObject*>(tables_),
                             static_cast<QObject*>(hex_), static_cast<QObject*>(pictures_)})
        feature->disconnect();
    // The views show the session: they go before it does.
    delete takeCentralWidget();
}

QSize MainWindow::designSize() const {
    return WindowRegions::kDesignSize + QSize(0, menuBar()->sizeHint().height());
}

void MainWindow::setGuessQuietTime(std::chrono::milliseconds quiet) {
    readings_->setQuietTime(quiet);
}

void MainWindow::buildFeatures() {
    WindowAccess& access = *this;
    readings_ = std::make_unique<ReadingPicker>(access);
    drawing_ = new DrawingController(*session_, *regions_->editorGrid, access, this);
    tables_ = new TableController(*session_, *tablePanel_, *readings_, access, this);
    hex_ = new HexController(*session_, *regions_->hexText, *regions_->prefixField,
                             *regions_->targetPanel, *readings_, access, this);
    pictures_ = new PictureController(*session_, *regions_->previewSurface,
                                      *regions_->pictureSettings, access, this);

    // The buttons of the regions run their features' actions.
    const std::pair<QPushButton*, QAction*> buttons[] = {
        {regions_->clearButton, drawing_->clearAction()},
        {regions_->reverseButton, drawing_->reverseAction()},
        {regions_->openImageButton, pictures_->openImageAction()},
        {regions_->pasteImageButton, pictures_->pasteImageAction()},
        {regions_->glyphToHexButton, hex_->glyphToHexAction()},
        {regions_->hexToGlyphButton, hex_->hexToGlyphAction()},
        {regions_->copyButton, hex_->copyTextAction()},
        {regions_->pasteButton, hex_->pasteTextAction()},
        {regions_->imageToHexButton, hex_->imageToHexAction()}};
    for (const auto& [button, action] : buttons)
        connect(button, &QPushButton::clicked, action, &QAction::trigger);

    for (DimensionField* field : {regions_->columnsField, regions_->rowsField})
        connect(field, &DimensionField::textChanged, this, [this, field] {
            ErrorBoundary::run([&] {
                session_->resizeFromField(field == regions_->columnsField ? 0 : 1,
                                          field->editSession(), field->text());
            });
        });
    connect(session_, &EditSession::sizeTextsChanged, this,
            [this] { ErrorBoundary::run([this] { showSize(); }); });
    connect(session_, &EditSession::tableChanged, this, &MainWindow::showTable);
    connect(session_, &EditSession::modifiedChanged, this, &MainWindow::showTitle);
    connect(pictures_, &PictureController::pictureLoaded, this, &MainWindow::drawPreview);
    connect(drawing_, &DrawingController::cellByteChanged, regions_->cellByteLabel,
            &QLabel::setText);
    connect(regions_->zoomSlider, &QSlider::valueChanged, regions_->thumbnailGrid,
            &GridView::setCellSize);
    regions_->editorGrid->installEventFilter(this);
}

void MainWindow::showStatus(const QString& message) {
    if (message.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(message, kStatusMessageMilliseconds);
}

bool MainWindow::openFont(const QString& path) {
    return tables_->openFont(path);
}

void MainWindow::showTable() {
    const bool open = session_->font().isOpen();
    // The cell is the table's: the size fields show it and do not change it.
    for (DimensionField* field : {regions_->columnsField, regions_->rowsField})
        field->setReadOnly(open);
    tablePanelAction_->setEnabled(open);
    tablePanelAction_->setChecked(open);
    setTablePanelShown(open);
    showTitle();
}

void MainWindow::setTablePanelShown(bool shown) {
    if (shown == tablePanel_->isVisible() || (shown && !session_->font().isOpen())) return;
    const bool placed = !isMaximized() && !isFullScreen();
    if (shown) {
        tablePanel_->show();
        if (!placed) return;
        // The window grows by the panel, as far as the screen goes, and moves left where its new
        // edge would leave the screen.
        const QRect screen = this->screen()->availableGeometry();
        widthWithoutTable_ = width();
        resize(std::min(width() + TablePanel::kDesignWidth, screen.width()), height());
        if (isVisible() && frameGeometry().right() > screen.right())
            move(std::max(screen.left(), x() - (frameGeometry().right() - screen.right())), y());
        return;
    }
    tablePanel_->hide();
    if (placed && widthWithoutTable_ > 0)
        resize(std::max(widthWithoutTable_, minimumWidth()), height());
}

void MainWindow::showTitle() {
    if (!session_->font().isOpen()) {
        setWindowTitle(QStringLiteral("Dotforge"));
        setWindowModified(false);
        return;
    }
    setWindowTitle(tables_->fontName() + QStringLiteral("[*] — Dotforge"));
    setWindowModified(session_->isModified());
}

void MainWindow::showSize() {
    regions_->columnsField->setText(session_->sizeTexts().columns);
    regions_->rowsField->setText(session_->sizeTexts().rows);
    layoutGrids();
    drawPreview();
}

void MainWindow::layoutGrids() {
    const GlyphDocument::SizeTexts& texts = session_->sizeTexts();
    const GridMetrics metrics = FitGrid(DimensionValue(texts.columns), DimensionValue(texts.rows),
                                        regions_->editorGrid->size());
    regions_->editorGrid->setCellSize(metrics.cellSize);
    regions_->previewSurface->setImage(&pictures_->previewImage());
    regions_->previewSurface->setGrid(session_->columns(), session_->rows());
    regions_->previewSurface->setSurfaceSize(metrics.previewSize);
    regions_->previewSurface->update();
}

void MainWindow::drawPreview() {
    regions_->previewSurface->setImage(&pictures_->previewImage());
    regions_->previewSurface->setGrid(session_->columns(), session_->rows());
    regions_->previewSurface->setSurfaceSize(
        {session_->columns() * (regions_->editorGrid->cellSize() + 1),
         regions_->previewSurface->height()});
    regions_->previewSurface->repaint();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    ErrorBoundary::run([&] { openDroppedFile(path); });
}

void MainWindow::openDroppedFile(const QString& path) {
    // A file whose ending says it is a font opens as a table; a picture opens as Open Image
    // opens a chosen one; a text or C file comes into the hex text area as Paste brings the
    // clipboard's text.
    if (const std::optional<FontFormat> format = FontFormatOfName(path.toStdString());
        format && FormatInfo(*format).endingsAreOwn) {
        openFont(path);
        return;
    }
    if (IsPictureFile(path)) {
        pictures_->loadImageFile(path);
        return;
    }
    const Result<QString> text = ReadTextFile(path);
    if (!text.ok()) throw UserError(FileFault(path, text.error()));
    hex_->setText(*text);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (tables_->mayClose())
        event->accept();
    else
        event->ignore();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A new size of the editor grid, from a resize of the window, refits its cells.
    if (watched == regions_->editorGrid && event->type() == QEvent::Resize)
        ErrorBoundary::run([this] { layoutGrids(); });
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace dotforge::ui
