#pragma once
// The program's help: the HTML help pages in the "help" folder of the program
// folder, shown in a window of their own titled "Tallamor Help", with their
// contents page, links, and back and forward. The window is not modal.
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace tallamor {

inline const QString kHelpTitle = QStringLiteral("Tallamor Help");

// The contents page of the help.
QString help_contents_path();

class help_window : public QWidget {
  Q_OBJECT
 public:
  explicit help_window(const QString& contents_path, QWidget* parent = nullptr);

  QTextBrowser* browser() const { return browser_; }
  QToolButton* contents_button() const { return contents_; }
  QToolButton* back_button() const { return back_; }
  QToolButton* forward_button() const { return forward_; }

 private:
  QTextBrowser* browser_;
  QToolButton* contents_;
  QToolButton* back_;
  QToolButton* forward_;
};

// Brings the open help window to the front, or opens it on the contents page.
// A missing help file is reported in a message box.
void show_help(QWidget* main_window);

}  // namespace tallamor
