/*
 * Disables the visible, enabled forms that do not ask to be excluded, and remembers them so that
 * exactly those are enabled again, at the latest by the destructor.
 */
#include "graphisme/fondation/DesactivateurFenetres.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Forms.h"

TDesactivateurFenetres::~TDesactivateurFenetres() { ReactiverFenetres(); }

void TDesactivateurFenetres::DesactiverFenetres() {
  const TCustomForm* const Active = Screen().ActiveCustomForm();
  for (Integer I = 0; I < Screen().CustomFormCount(); ++I) {
    TCustomForm* const Fiche = Screen().CustomForms(I);
    if (!Fiche->isVisible() || !Fiche->isEnabled()) continue;
    IRequeteFenetreDesactivable* const Requete = Fiche->Interface<IRequeteFenetreDesactivable>();
    if (Requete && Requete->EstExclueDesactivation()) continue;
    if (Fiche == Active) FIndiceActive = Integer(FFenetres.size());
    FFenetres.emplace_back(Fiche);
  }
  // Disabling waits until every form has been tested, so it cannot influence the selection.
  for (const QPointer<QWidget>& Fenetre : FFenetres)
    Fenetre->setEnabled(false);
}

void TDesactivateurFenetres::ReactiverFenetres() {
  for (auto Position = FFenetres.rbegin(); Position != FFenetres.rend(); ++Position)
    if (*Position) (*Position)->setEnabled(true);
  // The QPointer is null if the form was destroyed meanwhile.
  if (FIndiceActive >= 0 && FFenetres[std::size_t(FIndiceActive)])
    FFenetres[std::size_t(FIndiceActive)]->activateWindow();
  // Emptying the list makes a second call, such as the destructor's, do nothing.
  FFenetres.clear();
  FIndiceActive = -1;
}

IRef<IDesactivateurFenetres> CreerDesactivateurFenetres() {
  return IRef<IDesactivateurFenetres>(Creer<TDesactivateurFenetres>());
}
