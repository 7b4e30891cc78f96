#pragma once
// The "Voir les connexions" tab of the security page: the addresses that connected to the server lately, the
// time of their last event, the machines behind each address, the suspended ones and their suspensions, read
// from the server's security cache when the tab is chosen and on "Rafraîchir"; a button lifts every
// suspension. Main thread only.

#include "fenetres/fenetres/ZvFrame.h"
#include "gui/securite/ListeTextes.h"
#include "objets/collections/XiIPPosteConnecte.h"
#include "plateforme/Possession.h"

inline constexpr TChaineRessource PanneauControleSecurite_RS_Rafraichir{u"Rafraîchir",
                                                                        u"PanneauControleSecurite_RS_Rafraichir"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_AdressesConnectees{
    u"Adresses IP connectées", u"PanneauControleSecurite_RS_AdressesConnectees"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_Debloquer{u"Débloquer les IP suspendues",
                                                                       u"PanneauControleSecurite_RS_Debloquer"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_Dernieres_D{
    u"Dernières connexions TCP (%d dernières minutes)", u"PanneauControleSecurite_RS_Dernieres_D"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_Heure{u"Heure", u"PanneauControleSecurite_RS_Heure"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_IP{u"IP", u"PanneauControleSecurite_RS_IP"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_AdresseIP{u"Adresse IP",
                                                                       u"PanneauControleSecurite_RS_AdresseIP"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_Etat{u"État", u"PanneauControleSecurite_RS_Etat"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_HintEtat{
    u"S : Machine dont l'adresse IP est suspendue, elle n'a momentanément pas accès au serveur",
    u"PanneauControleSecurite_RS_HintEtat"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_NbSus{u"Nb. sus.", u"PanneauControleSecurite_RS_NbSus"};
inline constexpr TChaineRessource PanneauControleSecurite_RS_NombreSuspensions{
    u"Nombre de suspensions", u"PanneauControleSecurite_RS_NombreSuspensions"};

class TGestionCacheParametresSecurite;
class TZvButton;
class TZvLabel;
class TZvSkinListe;

// The text of a station's address cell, and how it is written.
struct TypeTexteAdressePoste {
  String Texte;
  bool Gras = false;
  bool Italique = false;
};

class TFrameCP_PanneauControleSecuriteClientServeur final : public TZvSkinFrame {
  NORVIK_CLASSE(TFrameCP_PanneauControleSecuriteClientServeur, TZvSkinFrame);

  explicit TFrameCP_PanneauControleSecuriteClientServeur(TComponent* AOwner);

  // The level and the stations of the cache, then the columns.
  void Charger(TGestionCacheParametresSecurite& ACache);
  // The heading by level, the order from the list's first sort column (by time for any other), the rows.
  void ConstruireColonnes();
  Integer NombreEnregistrementsIP(const TBytes& AIP) const;

  // 1 by time, 2 by address, 3 by state, 4 by suspensions.
  Byte GetModeTri() const { return FModeTri; }
  // The station of the row at ARang (from 0) in the order shown; nil beyond.
  const TypeIPPosteConnecte* PosteAuRang(Integer ARang) const;
  TypeTexteAdressePoste TexteAdresse(const TypeIPPosteConnecte& APoste) const;
  // The time of day of a tick count of this machine's clock.
  static String TexteHeure(Int64 ATickCount);
  // The time of the station's last event; empty for a server of another machine, whose tick counts count from
  // its own start: the rows are still ordered by them.
  String TexteHeurePoste(const TypeIPPosteConnecte& APoste) const;

  TZvLabel& LabelDerniereConnexion() { return *FLabelDerniereConnexion; }
  TZvSkinListe& Liste() { return *FListe; }
  TZvButton& BtnRafraichir() { return *FBtnRafraichir; }
  TZvButton& BtnDebloquer() { return *FBtnDebloquer; }

  TNotifyEvent FSurRafraichir;
  TNotifyEvent FSurViderListeIPSuspendues;

protected:
  ~TFrameCP_PanneauControleSecuriteClientServeur() override;

private:
  void Remplir(const QList<TypeIPPosteConnecte>& APostes);
  void Rafraichir();
  void Redimensionner();

  Byte FModeTri = 1;
  TPossede<TXiIPPosteConnecte> FPostes;
  Integer FNiveauSecurite = 0;
  bool FHorlogeLocale = false;
  TZvLabel* FLabelDerniereConnexion;
  TZvButton* FBtnRafraichir;
  TZvLabel* FLabelIPPosteConnecte;
  TZvSkinListe* FListe;
  TZvButton* FBtnDebloquer;
  TPossede<TTableLignesTextes> FLignes;
};
