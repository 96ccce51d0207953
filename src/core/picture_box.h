#pragma once
// A picture shown in a box: SVG drawn sharp at any size, or a bitmap/JPEG.
// A missing or unreadable file leaves the box empty.
#include <QPixmap>
#include <QWidget>
#include <memory>

class QSvgRenderer;

namespace tallamor {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // Returns false (and shows nothing) when the file cannot be read.
  bool set_picture(const QString& path);
  void clear_picture();
  bool has_picture() const;
  // Stretch fills the box; otherwise the picture keeps its proportions and
  // stands centred in the box.
  void set_stretch(bool stretch);
  // The picture's own size in pixels (its natural size), or empty.
  QSize picture_size() const;
  QString picture_path() const { return path_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF target_rect(QSizeF natural) const;
  std::unique_ptr<QSvgRenderer> svg_;
  QPixmap pixmap_;
  QString path_;
  bool stretch_ = false;
};

}  // namespace tallamor
