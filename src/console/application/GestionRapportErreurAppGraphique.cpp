/*
 * Keeps the exception's class, message, address and time in fields while a modal box shows the
 * message, because a click on the send button runs inside ShowModal and builds the report from
 * those fields. The click first asks for a comment, then hands everything to EnvoyerRapport.
 */
#include "console/application/GestionRapportErreurAppGraphique.h"

#include "dialogues/dialogues/FicheMemo.h"
#include "dialogues/dialogues/ZvNCheckBox.h"
#include "noyau/texte/NombresTexte.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

void TGestionRapportErreurAppGraphique::TraiterException(TObject*, const Exception& AException) {
  FClasse = AException.NomClasse();
  FMessage = AException.Message();
  FAdresse = DescriptionAdresseException();
  FDate = Now();
  // Declared before the box, so it is destroyed after it: the fields are emptied only once no
  // click can read them, even if the box throws.
  const TALaSortie Oubli([this] {
    FClasse.clear();
    FMessage.clear();
    FAdresse.clear();
    FDate = TDateTime();
  });
  const TPossede<TZvInformationNCheckBox> Boite(new TZvInformationNCheckBox(nullptr, TZvBDBoutons{TZvBDBouton::ZvBOK}));
  Boite->NCheckBox().SetTitreMessage(RapportErreur_RS_Titre.Chaine());
  Boite->NCheckBox().SetTexteMessage(FMessage);
  Boite->NCheckBox().AjouterUnBouton(RapportErreur_RS_Envoyer.Chaine(), NomBoutonEnvoyerRapport, 0,
                                     [this](TObject* ABouton) { EnvoyerDepuisBouton(ABouton); });
  Boite->ShowModal();
}

void TGestionRapportErreurAppGraphique::EnvoyerDepuisBouton(TObject* ABouton) {
  try {
    String Commentaire;
    // A false return only empties the comment; the report is still sent.
    if (!SaisirMemo(RapportErreur_RS_TitreEnvoi.Chaine(), RapportErreur_RS_Complement.Chaine(), 0, Commentaire, true,
                    RapportErreur_RS_Explication.Chaine(), true))
      Commentaire.clear();
    auto* const Controle = dynamic_cast<QWidget*>(ABouton);
    EnvoyerRapport(FClasse, FMessage, FAdresse, FDate, Commentaire,
                   Controle ? dynamic_cast<TObject*>(Controle->window()) : nullptr);
  } catch (const Exception&) {
    // The user is never told about the report itself.
  }
}
