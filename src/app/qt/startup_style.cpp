#include "app/qt/startup_style.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace rotalyx {
namespace {

// An icon the style makes when it is first drawn or measured.
class DeferredIcon : public QIconEngine {
 public:
  DeferredIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

  // As an icon of pixmaps paints: the pixmap for the rect's own size
  // (QIcon::paint has already fitted the rect to the icon), drawn into it.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
    painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  // Not read to answer this: the standard icons are built into Qt.
  bool isNull() override { return made_ ? icon_.isNull() : style_.isNull(); }
  QString key() const override { return QStringLiteral("rotalyx.DeferredIcon"); }
  QIconEngine* clone() const override { return new DeferredIcon(*this); }

 private:
  const QIcon& icon() {
    if (!made_) {
      made_ = true;
      if (style_) icon_ = style_->standardIcon(which_);
    }
    return icon_;
  }

  QPointer<QStyle> style_;
  QStyle::StandardPixmap which_;
  bool made_ = false;
  QIcon icon_;
};

}  // namespace

StartupStyle::StartupStyle(const QString& styleName) : QProxyStyle(styleName) {}

QIcon StartupStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // Built into every menu bar and tool bar, shown only when their items do
  // not fit. Fetched without the option and widget, whose direction is the
  // application's in both.
  if ((icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) && !option)
    return QIcon(new DeferredIcon(baseStyle(), icon));
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace rotalyx
