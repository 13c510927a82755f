#pragma once
// The program's widget style: the platform's own, drawing everything as it
// does, except that the standard icons Qt's widgets fetch while they are
// built but seldom show (the menu bar's overflow arrow) are read from their
// image files when first drawn rather than at start, where reading them
// would load every image format plugin.

#include <QProxyStyle>

namespace rotalyx {

class StartupStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // styleName: the style underneath, by its QStyleFactory key (the
  // application's own, as chosen by the platform, -style or QT_STYLE_OVERRIDE).
  explicit StartupStyle(const QString& styleName);

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace rotalyx
