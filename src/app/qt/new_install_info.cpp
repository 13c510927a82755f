#include "app/qt/new_install_info.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell_messages.h"

namespace rotalyx {

NewInstallInfo::NewInstallInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewInstallInfo"));
  setWindowTitle(QString::fromUtf8(shell::kMakerTitle.data(), shell::kMakerTitle.size()));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* text =
      new QLabel(QString::fromUtf8(shell::kNewInstallText.data(), shell::kNewInstallText.size()), this);
  text->setObjectName(QStringLiteral("lblNewInstall"));
  text->setFont(QFont(QStringLiteral("Verdana"), 10));
  layout->addWidget(text);
  auto* button = new QPushButton(QString::fromUtf8(shell::kContinue.data(), shell::kContinue.size()), this);
  button->setObjectName(QStringLiteral("cmdContinue"));
  button->setDefault(true);
  layout->addWidget(button, 0, Qt::AlignHCenter);
  connect(button, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace rotalyx
