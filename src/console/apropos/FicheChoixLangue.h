#pragma once
// The choice of the language this program runs in from its next start, among the language definitions of
// its translations; written for the current user. Main thread only.

#include "application/ChangementDeLangue.h"
#include "fenetres/fenetres/ZvSkinForm.h"

class TZvButton;
class TZvComboBox;
class TZvLabel;

inline constexpr TChaineRessource FicheChoixLangue_RS_Titre{u"Choix de la langue de l'application",
                                                            u"FicheChoixLangue_RS_Titre"};
inline constexpr TChaineRessource FicheChoixLangue_RS_Annuler{u"&Annuler", u"FicheChoixLangue_RS_Annuler"};
inline constexpr TChaineRessource FicheChoixLangue_RS_Valider{u"&Valider", u"FicheChoixLangue_RS_Valider"};
inline constexpr TChaineRessource FicheChoixLangue_RS_Explication_S{
    u"Choisissez la langue dans laquelle vous souhaitez exécuter %s", u"FicheChoixLangue_RS_Explication_S"};
inline constexpr TChaineRessource FicheChoixLangue_RS_PriseEnCompte_S{
    u"La langue \"%s\" sera prise en compte au prochain démarrage de l'application.",
    u"FicheChoixLangue_RS_PriseEnCompte_S"};

class TFicheChoixLangue final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheChoixLangue, TZvSkinForm);

  // The active definition selected; none active, nothing is selected and validating waits for a choice.
  TFicheChoixLangue(TComponent* AOwner, const TypeDefinitionsLangues& ADefinitions, const String& ANomApplication,
                    const String& ACheminExe);

  TZvComboBox* GetLangues() const { return FLangues; }
  TZvButton* GetBoutonValider() const { return FBtnValider; }
  TZvLabel* GetLabelExplication() const { return FLabelExplication; }

protected:
  ~TFicheChoixLangue() override = default;

private:
  void Valider();

  const TypeDefinitionsLangues FDefinitions;
  const String FCheminExe;
  TZvLabel* FLabelExplication;
  TZvComboBox* FLangues;
  TZvButton* FBtnValider;
};

// Modal, freed on return.
void ChoisirLangue(const TypeDefinitionsLangues& ADefinitions, const String& ANomApplication, const String& ACheminExe);
