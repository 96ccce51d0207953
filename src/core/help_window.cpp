#include "core/help_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app_settings.h"
#include "core/program_folders.h"
#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/messages.h"

namespace tallamor {

QString help_contents_path() {
  return delivered_file(QStringLiteral("help/index.html"));
}

namespace {

// The largest help page, picture or style sheet read.
constexpr FileBound kHelpFileBound{16 * 1024 * 1024, "a help page"};

// A browser that reads the help's local files through the bounded reader, so
// that a special file among them cannot hold the program.
class HelpBrowser final : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Back and forward change the page without doSetSource.
    connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { page_ = url; });
  }

  QVariant loadResource(int type, const QUrl& name) override {
    // Relative names resolve against the page being shown, as the browser's
    // own reader does.
    const QUrl url = name.isRelative() && page_.isLocalFile() ? page_.resolved(name) : name;
    if (!url.isLocalFile()) return QTextBrowser::loadResource(type, name);
    // A file that cannot be read gives empty bytes, not nothing: for nothing
    // the document would open the file itself.
    return read_file(url.toLocalFile(), kHelpFileBound).bytes;
  }

 protected:
  void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override {
    page_ = url.isRelative() && page_.isValid() ? page_.resolved(url) : url;
    QTextBrowser::doSetSource(url, type);
  }

 private:
  QUrl page_;
};

}  // namespace

help_window::help_window(const QString& contents_path, QWidget* parent)
    : QWidget(parent, Qt::Window),
      browser_(new HelpBrowser(this)),
      contents_(new QToolButton(this)),
      back_(new QToolButton(this)),
      forward_(new QToolButton(this)) {
  setObjectName(QStringLiteral("help_window"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kHelpTitle);
  if (parent) setWindowIcon(parent->window()->windowIcon());

  contents_->setObjectName(QStringLiteral("contents_button"));
  contents_->setText(QStringLiteral("&Contents"));
  back_->setObjectName(QStringLiteral("back_button"));
  back_->setText(QStringLiteral("&Back"));
  back_->setEnabled(false);
  forward_->setObjectName(QStringLiteral("forward_button"));
  forward_->setText(QStringLiteral("&Forward"));
  forward_->setEnabled(false);
  for (QToolButton* b : {contents_, back_, forward_}) b->setToolButtonStyle(Qt::ToolButtonTextOnly);

  browser_->setObjectName(QStringLiteral("browser"));
  // Pictures and the style sheet resolve from the help folder and the program
  // folder beside it; addresses outside the program open in the browser.
  const QString help_folder = QFileInfo(contents_path).absolutePath();
  browser_->setSearchPaths({help_folder, QFileInfo(help_folder).absolutePath()});
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl::fromLocalFile(contents_path));

  connect(contents_, &QToolButton::clicked, browser_, &QTextBrowser::home);
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents_);
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);

  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
  resize(area.width() * 6 / 10, area.height() * 8 / 10);
  move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void show_help(QWidget* main_window) {
  show_busy_pointer();
  // The busy pointer lasts only until the program is idle again.
  QTimer::singleShot(1, [] { show_normal_pointer(); });

  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle().startsWith(kHelpTitle)) {
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
      w->raise();
      w->activateWindow();
      return;
    }
  }
  const QString contents = help_contents_path();
  if (!QFileInfo(contents).isFile()) {
    show_normal_pointer();
    show_error(file_error_text(QStringLiteral("Help File Not Found  "), file_error::kNotFound, contents));
    return;
  }
  auto* window = new help_window(contents, main_window);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace tallamor
