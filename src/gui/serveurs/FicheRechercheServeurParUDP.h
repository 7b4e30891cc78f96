#pragma once
// The search for servers on the local network: the UDP discovery runs while the window is open, every
// server that answers is listed with its host, address, TCP port, base name and version, its version
// coloured by its compatibility with the console, and the user picks one of the compatible servers. The
// port of the search and its groups may change while it runs. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"
#include "listes/listes/grille/InfoColonne.h"
#include "serveurs/decouverte/RechercheServeursUDP.h"

#include "plateforme/ChaineRessource.h"

#include <memory>

inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Titre{u"Rechercher un serveur sur le réseau",
                                                                       u"FicheRechercheServeurParUDP_RS_Titre"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Instruction{
    u"Serveurs qui répondent sur le port UDP :", u"FicheRechercheServeurParUDP_RS_Instruction"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Parametrage{
    u"Paramétrage avancé de la recherche", u"FicheRechercheServeurParUDP_RS_Parametrage"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Fermer{u"Fermer",
                                                                        u"FicheRechercheServeurParUDP_RS_Fermer"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Poste{u"Poste",
                                                                       u"FicheRechercheServeurParUDP_RS_Poste"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_AdresseIp{u"Adresse IP",
                                                                           u"FicheRechercheServeurParUDP_RS_AdresseIp"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_PortTcp{u"Port TCP",
                                                                         u"FicheRechercheServeurParUDP_RS_PortTcp"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_NomBase{u"Nom de la base",
                                                                         u"FicheRechercheServeurParUDP_RS_NomBase"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Version{u"Version",
                                                                         u"FicheRechercheServeurParUDP_RS_Version"};
inline constexpr TChaineRessource FicheRechercheServeurParUDP_RS_Indetermine{
    u"Serveur indéterminé ...", u"FicheRechercheServeurParUDP_RS_Indetermine"};

// A text that comes from whoever answers on the network (host name, base name, version): its control, format and
// separator characters are written as their code ("<U+202E>"), so that none hides, moves or reverses the rest
// of it, wherever it is shown or kept.
String TexteRecuVisible(const String& ANom);

class TTimer;
class TZvButton;
class TZvEdit;
class TZvFlatBoutonImage;
class TZvLabel;
class TZvSkinListe;

// The columns of the list, by number.
enum class TypeColonneServeurUDP : Byte { csNomPoste, csAdresseIp, csPortTcp, csNomBase, csVersion };

// What the caller asks of the search.
struct TypeReglagesRechercheUDP {
  bool AvecNomBase = false;
  // Compatibility of the servers: the version numbers compared, the products and kinds accepted.
  TypeCriteresCompatibilite Criteres;
  // Empty: the defaults.
  String Titre;
  String Instruction;
};

class TFicheRechercheServeurParUDP final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheRechercheServeurParUDP, TZvSkinForm);

  // The search starts with Demarrer.
  TFicheRechercheServeurParUDP(TComponent* AOwner, IInformationApplication* AConsole,
                               const TypeReglagesRechercheUDP& AReglages,
                               const TypeParametresRechercheUDPClient& AParametres,
                               const TypeParametresRechercheUDPClient& ADefauts, const String& ACaptionChoisir);

  // Shows the search; true when the user chose a server, AServeur then its row. AParametres takes the
  // settings the window last had, whatever the outcome. A search that cannot start shows why and answers
  // false.
  static bool RechercherServeurParUDP(TypeParametresRechercheUDPClient& AParametres,
                                      const TypeParametresRechercheUDPClient& ADefauts,
                                      IInformationApplication* AConsole, const TypeReglagesRechercheUDP& AReglages,
                                      const String& ACaptionChoisir, TypeAffichageServeurUDP& AServeur);

  // Opens the sockets and sends the first requests; raises when the search cannot start.
  void Demarrer();
  // The periodic round, its send error shown with the timer held meanwhile.
  void Relancer();
  // The server of the one row selected; false without exactly one.
  bool GetServeurSelectionne(TypeAffichageServeurUDP& AServeur);

  TRechercheServeursUDP& Recherche() { return *FRecherche; }
  TZvSkinListe& Liste() { return *FListe; }
  TZvLabel& LabelInstruction() { return *FLabelInstruction; }
  TZvEdit& EditPort() { return *FEditPort; }
  TZvFlatBoutonImage& BoutonParametrage() { return *FBoutonParametrage; }
  TZvButton& BtnChoisir() { return *FBtnChoisir; }
  TZvButton& BtnFermer() { return *FBtnFermer; }
  TTimer& Minuterie() { return *FTimer; }

  // What a cell shows of the server; the texts the server sent (host name, base name, version) with their control
  // and format characters made visible ("<U+202E>" for a right-to-left override, which would reverse the rest).
  static String TexteCellule(TypeColonneServeurUDP AColonne, const TypeAffichageServeurUDP& AServeur);

  // The columns' painting, from the list.
  void DessinerCellule(TypeColonneServeurUDP AColonne, Integer ARow, const TRect& ARect, TListKivDrawState AState);
  void DessinerTitre(TypeColonneServeurUDP AColonne, const TRect& ARect, TListKivDrawState AState);

protected:
  ~TFicheRechercheServeurParUDP() override;

private:
  void CreerColonnes(bool AAvecNomBase);
  // The rows again, the server selected before kept selected when it is still listed.
  void Rafraichir();
  void MettreAJourBoutonChoisir();
  void AjusterColonnePoste();
  void SortiePort();
  void Parametrer();
  // New settings: the search starts again on them; a send error is shown.
  void Redemarrer(const TypeParametresRechercheUDPClient& AParametres);
  // AAction with the timer held, its error shown.
  void SansMinuterie(const std::function<void()>& AAction);
  void ListeDblClick();
  // The union of the base-name and version cells of that grid row.
  TRect RectIndetermine(Integer ARow);

  const TypeParametresRechercheUDPClient FDefauts;
  std::unique_ptr<TRechercheServeursUDP> FRecherche;
  TZvLabel* FLabelInstruction;
  TZvEdit* FEditPort;
  TZvFlatBoutonImage* FBoutonParametrage;
  TZvSkinListe* FListe;
  TZvButton* FBtnChoisir;
  TZvButton* FBtnFermer;
  TTimer* FTimer;
  // The server selected, by its address and port, kept while the rows change under it.
  bool FAvecSelection = false;
  TypeAffichageServeurUDP FSelection;
};

// A column of the search list: its cells and title are painted by the window.
class TInfoColonneListeServeursUDP final : public TInfoColonne {
  NORVIK_CLASSE(TInfoColonneListeServeursUDP, TInfoColonne);

public:
  TInfoColonneListeServeursUDP(TFicheRechercheServeurParUDP& AFiche, TypeColonneServeurUDP AColonne);

  void DessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  void DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;

protected:
  ~TInfoColonneListeServeursUDP() override = default;

private:
  TFicheRechercheServeurParUDP& FFiche;
  const TypeColonneServeurUDP FColonne;
};
