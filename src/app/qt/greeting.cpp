#include "app/qt/greeting.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/font_check.h"
#include "app/main_caption.h"
#include "base/clock.h"
#include "base/product_texts.h"

namespace rotalyx {

namespace {

QString family(const FontPlatform* fonts, const char* name) {
  return QString::fromStdString(fonts ? displayFamily(*fonts, name) : std::string(name));
}

}  // namespace

Greeting::Greeting(QWidget* parent, const FontPlatform* fonts)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Greeting"));
  // The program's display font, Verdana 9, for the version line: a window
  // does not take its parent's font, and the platform's default family is
  // often a generic name that fontconfig must search for a stand-in.
  setFont(QFont(family(fonts, "Verdana"), 9));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 30, 40, 30);
  auto* title = new QLabel(QString::fromUtf8(product::kProgram), this);
  title->setObjectName(QStringLiteral("lblProductName"));
  QFont big(family(fonts, "Comic Sans MS"), 24, QFont::Bold);
  title->setFont(big);
  title->setAlignment(Qt::AlignCenter);
  auto* maker = new QLabel(QString::fromUtf8(product::kMaker), this);
  maker->setObjectName(QStringLiteral("lblCompany"));
  maker->setFont(QFont(family(fonts, "Verdana"), 12));
  maker->setAlignment(Qt::AlignCenter);
  const ProgramVersion v = kProgramVersion;
  auto* version = new QLabel(QStringLiteral("Version %1.%2").arg(v.major).arg(v.minor), this);
  version->setObjectName(QStringLiteral("lblVersion"));
  version->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  layout->addWidget(maker);
  layout->addWidget(version);
}

void Greeting::paintEvent(QPaintEvent* /*event*/) {
  // A pale blue card with a 2-pixel dark blue border (painted here: a style
  // sheet would put every label of the screen through the style sheet style).
  constexpr int kBorder = 2;
  QPainter painter(this);
  const QRect all = rect();
  painter.fillRect(all, QColor(0xf4, 0xf6, 0xff));
  const QColor border(0x30, 0x40, 0x70);
  painter.fillRect(QRect(all.left(), all.top(), all.width(), kBorder), border);
  painter.fillRect(QRect(all.left(), all.bottom() - kBorder + 1, all.width(), kBorder), border);
  painter.fillRect(QRect(all.left(), all.top(), kBorder, all.height()), border);
  painter.fillRect(QRect(all.right() - kBorder + 1, all.top(), kBorder, all.height()), border);
}

void Greeting::showFor(double seconds, const Clock& clock, const std::function<void()>& whileShown) {
  adjustSize();
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
  const double start = clock.seconds();
  show();
  QCoreApplication::processEvents();
  if (whileShown) whileShown();
  const double remaining = seconds - (clock.seconds() - start);
  if (remaining > 0) {
    QEventLoop wait;
    QTimer::singleShot(static_cast<int>(std::ceil(remaining * 1000.0)), &wait, &QEventLoop::quit);
    wait.exec();
  }
  close();
}

}  // namespace rotalyx
