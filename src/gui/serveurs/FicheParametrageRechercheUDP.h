#pragma once
// The advanced settings of the UDP search: the port and the two multicast groups to which the requests go.
// Each field is checked as the user leaves it, unless the user is pressing "Annuler" or "Réinitialiser"; a
// refused entry shows its message and keeps the focus. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "serveurs/decouverte/Type_ParametrageUDPClient.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_Titre{u"Paramétrage avancé recherche UDP",
                                                                        u"FicheParametrageRechercheUDP_RS_Titre"};
inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_Port{u"Port :",
                                                                       u"FicheParametrageRechercheUDP_RS_Port"};
inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_GroupeIPv4{
    u"Adresse groupe multicast IP v4 :", u"FicheParametrageRechercheUDP_RS_GroupeIPv4"};
inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_GroupeIPv6{
    u"Adresse groupe multicast IP v6 :", u"FicheParametrageRechercheUDP_RS_GroupeIPv6"};
inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_Reinitialiser{
    u"Réinitialiser", u"FicheParametrageRechercheUDP_RS_Reinitialiser"};
inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_Annuler{u"Annuler",
                                                                          u"FicheParametrageRechercheUDP_RS_Annuler"};
inline constexpr TChaineRessource FicheParametrageRechercheUDP_RS_Valider{u"Valider",
                                                                          u"FicheParametrageRechercheUDP_RS_Valider"};

class TZvButton;
class TZvEdit;

class TFicheParametrageRechercheUDP final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheParametrageRechercheUDP, TZvSkinForm);

  TFicheParametrageRechercheUDP(TComponent* AOwner, const TypeParametresRechercheUDPClient& AParametres,
                                const TypeParametresRechercheUDPClient& ADefauts);

  // Shows the window over AParametres; when the user validates, AParametres takes the values typed and the
  // answer is true.
  static bool Parametrer(TypeParametresRechercheUDPClient& AParametres,
                         const TypeParametresRechercheUDPClient& ADefauts);

  // The values typed; raises with the conversion's message when one does not read.
  TypeParametresRechercheUDPClient GetParametres() const;

  TZvEdit& EditPort() { return *FEditPort; }
  TZvEdit& EditGroupeIPv4() { return *FEditGroupeIPv4; }
  TZvEdit& EditGroupeIPv6() { return *FEditGroupeIPv6; }
  TZvButton& BtnReinitialiser() { return *FBtnReinitialiser; }
  TZvButton& BtnAnnuler() { return *FBtnAnnuler; }
  TZvButton& BtnValider() { return *FBtnValider; }

protected:
  ~TFicheParametrageRechercheUDP() override = default;

private:
  void Afficher(const TypeParametresRechercheUDPClient& AParametres);
  // Whether the focus is going to one of ABoutons: leaving a field for them checks nothing.
  static bool FocusVers(std::initializer_list<const TZvButton*> ABoutons);
  void SortiePort();
  void SortieGroupe(TZvEdit& AEdit, bool AIPv6);
  void Refuser(TZvEdit& AEdit, const String& AMessage);
  void BtnValiderClick();

  const TypeParametresRechercheUDPClient FDefauts;
  TZvEdit* FEditPort;
  TZvEdit* FEditGroupeIPv4;
  TZvEdit* FEditGroupeIPv6;
  TZvButton* FBtnReinitialiser;
  TZvButton* FBtnAnnuler;
  TZvButton* FBtnValider;
};
