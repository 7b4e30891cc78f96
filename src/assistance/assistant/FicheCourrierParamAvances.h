#pragma once
// The advanced settings of the support wizard: the way of sending, by the contact web service or by e-mail,
// when the request's strategy lets the user choose. Main thread only.

#include "assistance/CourrierAssistance.h"
#include "fenetres/fenetres/ZvSkinForm.h"

#include <array>

inline constexpr TChaineRessource FicheCourrierParamAvances_RS_Titre{u"Paramètres avancés",
                                                                     u"FicheCourrierParamAvances_RS_Titre"};
inline constexpr TChaineRessource FicheCourrierParamAvances_RS_Valider{u"Valider",
                                                                       u"FicheCourrierParamAvances_RS_Valider"};
inline constexpr TChaineRessource FicheCourrierParamAvances_RS_Annuler{u"Annuler",
                                                                       u"FicheCourrierParamAvances_RS_Annuler"};
inline constexpr TChaineRessource FicheCourrierParamAvances_RS_MethodeHttp{u"Envoyer par service Web dédié",
                                                                           u"FicheCourrierParamAvances_RS_MethodeHttp"};
inline constexpr TChaineRessource FicheCourrierParamAvances_RS_MethodeSmtp{
    u"Envoyer par e-mail (nécessite la saisie des paramètres SMTP)", u"FicheCourrierParamAvances_RS_MethodeSmtp"};

class TZvButton;
class TZvRadioButton;

class TFicheCourrierParamAvances final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheCourrierParamAvances, TZvSkinForm);

  using TypeMethodeEnvoi = TCourrierAssistanceSimple::TypeMethodeEnvoi;

  explicit TFicheCourrierParamAvances(TComponent* AOwner);

  // Checks the radio button of that way.
  void SelectionnerMethode(TypeMethodeEnvoi AMethode);
  // The way chosen, read after OK.
  TypeMethodeEnvoi GetMethode() const { return FMethode; }

  TZvRadioButton& rbMethodeHttp() const { return *FRadios[0]; }
  TZvRadioButton& rbMethodeSmtp() const { return *FRadios[1]; }
  TZvButton& btnValider() const { return *FbtnValider; }

protected:
  ~TFicheCourrierParamAvances() override = default;

private:
  // In tag order: the tag of each is its way.
  std::array<TZvRadioButton*, 2> FRadios{};
  TZvButton* FbtnValider;
  TypeMethodeEnvoi FMethode = TypeMethodeEnvoi::me_Http;
};

// The window opened on the request's way of sending; on OK the request takes, and stores, the way chosen.
void ChoisirMethodeEnvoi(TCourrierAssistance& ACourrier, TComponent* AOwner);
