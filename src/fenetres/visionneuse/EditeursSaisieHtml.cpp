/*
 * Turns a click on a list row, by mouse or through CliquerElement, into the control's Click, and
 * measures rows even for an empty list.
 */
#include "fenetres/visionneuse/EditeursSaisieHtml.h"

#include <QListWidget>

TListeChoixHtml::TListeChoixHtml(TComponent* AOwner) : TCustomListBox(AOwner) {
  QObject::connect(&Liste(), &QListWidget::itemClicked, this, [this] { Click(); });
}

Integer TListeChoixHtml::HauteurElement() {
  const Integer Hauteur = Liste().sizeHintForRow(0);
  return Hauteur > 0 ? Hauteur : QFontMetrics(Liste().font()).height();
}

void TListeChoixHtml::CliquerElement(Integer AIndex) {
  SetItemIndex(AIndex);
  Click();
}
