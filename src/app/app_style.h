#pragma once
// The program's widget style: the platform's own, except that icons the
// platform style would read from image files on first use are drawn here.
#include <QProxyStyle>

namespace tallamor {

class AppStyle : public QProxyStyle {
 public:
  AppStyle();
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace tallamor
