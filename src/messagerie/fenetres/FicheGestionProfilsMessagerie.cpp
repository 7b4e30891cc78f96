/*
 * Edits a server's mail profiles in a local collection, and sends the differences only once the
 * window is validated. Gerer drives it: read the list, load it, show the window, send. Each row
 * carries a status (unchanged, created, modified), and deleted profiles leave only their
 * identifiers in a separate list; sending relies on these two. The frame shows the selected
 * profile, so its contents must be committed by ValiderFrame before the selection moves, a name is
 * edited or the window is validated. List rows, ranks and article numbers differ, and the methods
 * convert between them.
 */
#include "messagerie/fenetres/FicheGestionProfilsMessagerie.h"

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/composant/SaisieTexteDansListe.h"
#include "listes/listes/composant/ZvInfoColonneClientGraphique.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/Format.h"
#include "application/I_MessageSimple.h"

#include <algorithm>

namespace {

constexpr Integer LargeurListe = 220;
constexpr Integer HauteurPanneauBoutons = 30;
constexpr Integer LargeurBouton = 80;

// The list's only column: the profiles' names, typed over the cell.
class TInfoColProfilMessagerie final : public TZvInfoColonneSuppressionDefinirColonnesAEradiquer {
  NORVIK_CLASSE(TInfoColProfilMessagerie, TZvInfoColonneSuppressionDefinirColonnesAEradiquer);

public:
  TInfoColProfilMessagerie(TZvSkinListe* AListe, TFicheGestionProfilsMessagerie& AFiche) : FFiche(AFiche) {
    const String Titre = FicheGestionProfilsMessagerie_RS_Nom.Chaine();
    CreateTitre(AListe, {}, u"Nom"_s, Titre, Titre, 1, String(), true, nullptr);
  }

  // ANumero is the collection's article number, not the row. An article that is no longer there
  // gives false and no cell contents.
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    const TypeAffProfilMessagerie* const Ligne = FFiche.Profils().Article(ANumero, TypeArticleAbsent::abNil);
    if (!Ligne) return false;
    // Drawn as text: a server's names are never markup.
    AInfosCell.CreateStd(Ligne->Profil.Nom, TAlignment::taLeftJustify, String());
    return true;
  }
  void AppliquerProcedureEdition(Integer, Integer ARow, TypeToucheDeValidation& AToucheFinale,
                                 bool& AContinuer) override {
    // EditerNom runs the whole entry itself, so the list must not go on with its own editing. The
    // final key is reported as Return only when the name was accepted.
    AContinuer = false;
    if (FFiche.EditerNom(ARow)) AToucheFinale = TypeToucheDeValidation::tvRetour;
  }

private:
  TFicheGestionProfilsMessagerie& FFiche;
};

// Settings for a frame that has no profile yet: the default values, replaced by a profile's own at
// the first selection.
TypeParametresSmtp ParametresVides() {
  TypeParametresSmtp Resultat;
  Resultat.CompleterValeursParDefaut();
  return Resultat;
}

}  // namespace

TFicheGestionProfilsMessagerie::TFicheGestionProfilsMessagerie(
    const IRef<IInformationApplication>& AInformationApplication, const IRef<ISessionsClientsHttp>& ASessionsHttp,
    const IRef<IAttente>& AAttente, bool AAnciennesVersionsTLS)
    : TZvSkinForm(nullptr, FicheGestionProfilsMessagerie_RS_Titre.Chaine()),
      FProfils(Creer<TAffichageProfilMessagerie>()),
      FListeProfils(new TZvSkinListe(this)),
      FFrame(new TFrameParametresMessagerie(this, AInformationApplication, ASessionsHttp, AAttente, ParametresVides(),
                                            AAnciennesVersionsTLS)) {
  SetName(u"FicheGestionProfilsMessagerie"_s);
  SetPosition(TPosition::poScreenCenter);
  FPanelBoutons = NouveauPanneau(this, TAlign::alBottom, AdapterDPIEcran(HauteurPanneauBoutons));
  // Right-aligned: the first one placed is the rightmost.
  FBtnAnnuler = NouveauBoutonAligne(FPanelBoutons, FicheGestionProfilsMessagerie_RS_Annuler.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton));
  FBtnAnnuler->SetModalResult(mrCancel);
  FBtnAnnuler->SetCancel(true);
  FBtnValider = NouveauBoutonAligne(FPanelBoutons, FicheGestionProfilsMessagerie_RS_Valider.Chaine(), TAlign::alRight,
                                    AdapterDPIEcran(LargeurBouton), [this](TObject*) { BtnValiderClick(); });
  // The button's modal result closes the window, and its click handler commits the frame, so the
  // last edits to the selected profile are in the collection when Gerer sends the changes.
  FBtnValider->SetModalResult(mrOk);

  FPanelListe = NouveauPanneau(this, TAlign::alLeft, AdapterDPIEcran(LargeurListe));
  FListeProfils->SetParent(FPanelListe);
  FListeProfils->SetAlign(TAlign::alClient);
  FListeProfils->SetScrollBars(TScrollStyle::ssVertical);
  FListeProfils->SetLibelleCreationCourt(FicheGestionProfilsMessagerie_RS_NouveauProfil.Chaine());
  FListeProfils->SetLibelleCreationLong(FicheGestionProfilsMessagerie_RS_NouveauProfil.Chaine());
  new TInfoColProfilMessagerie(FListeProfils, *this);
  FListeProfils->SetFixedCols(0);
  FListeProfils->SetInterfaceur(FProfils->GetInterfaceur());
  TZvSkinListe* const Liste = FListeProfils;
  // The single column takes all the width left: a list 220 wide with 20 outside the columns gives
  // 200. The lower bound of 0 covers a list narrower than that margin.
  FListeProfils->OnResize = [Liste](TObject*) {
    if (Liste->GetNombreInfosColonnes() > 0)
      Liste->SetLargeurColonneGrille(0, std::max(0, Liste->Width() - Liste->GetLargeurHorsColonnes()));
  };
  FListeProfils->SurRequeteCreation = [this](TObject*, const TListCoord&) { return ListeProfilsSurRequeteCreation(); };
  FListeProfils->SurRequeteSelection = [this](TObject*, const TListCoord&) {
    return ListeProfilsSurRequeteSelection();
  };
  FListeProfils->SurSelectionChangee = [this](TObject*) { ListeProfilsSurSelection(); };
  FListeProfils->SurSuppression = [this](TObject*) { ListeProfilsSurSuppression(); };
  // One profile per creation: the new row is then selected.
  FListeProfils->SurTerminerCreation = [](TObject*) { return false; };
  // Grid rows count from 0 with the fixed rows first, while ranks count from 1: with two fixed
  // rows, row 2 is rank 1 and row 4 is rank 3.
  FListeProfils->OnDragTitle = [this](TObject*, Integer, Integer ARow) {
    const TypeAffProfilMessagerie* const Ligne = FProfils->LigneAuRang(ARow - FListeProfils->GetFixedRows() + 1);
    return Ligne ? Ligne->Profil.Nom : String();
  };

  FPanelParametres = NouveauPanneau(this, TAlign::alClient);
  FPanelParametres->SetCaption(FicheGestionProfilsMessagerie_RS_SelectionnerProfil.Chaine());
  FFrame->SetParent(FPanelParametres);
  // Hidden until a profile is selected; meanwhile the panel's caption asks the user to choose one.
  FFrame->SetVisible(false);
  // Computed from the frame's own size plus the window's borders, hence before the frame is
  // aligned to its panel.
  TCustomForm::SetBounds(Left(), Top(), FPanelListe->Width() + FFrame->Width() + Width() - ClientWidth(),
                         FFrame->Height() + FPanelBoutons->Height() + Height() - ClientHeight());
  FFrame->SetAlign(TAlign::alClient);
  OnShow = [this](TObject*) { FormShow(); };
}

// The members are destroyed before the base class, so FProfils goes while the list still exists.
// Detaching the list first keeps it from holding an interface to a destroyed collection.
TFicheGestionProfilsMessagerie::~TFicheGestionProfilsMessagerie() { FListeProfils->SetInterfaceur({}); }

void TFicheGestionProfilsMessagerie::Gerer(const IRef<IInformationApplication>& AInformationApplication,
                                           const IRef<ISessionsClientsHttp>& ASessionsHttp,
                                           const IRef<IAttente>& AAttente, bool AModificationAutorisee,
                                           const IRef<IServiceProfilsMessagerie>& AService,
                                           bool AAnciennesVersionsTLS) {
  if (!AService) return;
  const TPossede<TFicheGestionProfilsMessagerie> Fiche(
      new TFicheGestionProfilsMessagerie(AInformationApplication, ASessionsHttp, AAttente, AAnciennesVersionsTLS));
  // Both calls come before ShowModal, because FormShow reads the permission to set the list's
  // options and its fixed rows.
  Fiche->Charger(AService->RecupererListe());
  Fiche->SetModificationAutorisee(AModificationAutorisee);
  // Any other result drops the changes, which exist only in this window.
  if (Fiche->ShowModal() != mrOk) return;
  const QStringList Echecs = Fiche->EnvoyerModifications(*AService);
  if (Echecs.isEmpty()) return;
  AfficherInformation(Format(FicheGestionProfilsMessagerie_RS_Echecs_D.Chaine(), {Integer(Echecs.size())}) + u"\r\n"_s +
                      Echecs.join(u"\r\n"_s));
}

void TFicheGestionProfilsMessagerie::Charger(const TArrayProfilMessagerie& AProfils) {
  FProfils->Vider();
  for (const TypeProfilMessagerie& Profil : AProfils)
    FProfils->Ajouter({Profil, TypeStatutModificationProfil::SMP_NonModifie});
  FIdentifiantsSupprimes.clear();
  RafraichirListe();
}

QStringList TFicheGestionProfilsMessagerie::EnvoyerModifications(IServiceProfilsMessagerie& AService) {
  QStringList Echecs;
  // Turns an exception of the service into a message and a false result, so that one refused call
  // does not stop the others. Only the deletions look at the result.
  const auto Envoyer = [&Echecs](const std::function<void()>& AAppel) {
    try {
      AAppel();
      return true;
    } catch (const Exception& E) {
      Echecs << E.Message();
      return false;
    }
  };
  for (const String& Identifiant : std::as_const(FIdentifiantsSupprimes))
    if (!Envoyer([&] { AService.SupprimerProfil(Identifiant); })) break;
  for (const auto& Element : *FProfils) {
    // Named apart from the element: clang 14 does not let a lambda capture a structured binding.
    const auto& Profil = Element.Contenu.Profil;
    // The status chooses the call. A created profile is sent with its empty identifier, while a
    // modified one is addressed by its identifier, so a rename and a change of settings go through
    // the same call.
    switch (Element.Contenu.Statut) {
    case TypeStatutModificationProfil::SMP_Cree: Envoyer([&] { AService.AjouterProfil(Profil); }); break;
    case TypeStatutModificationProfil::SMP_Modifie:
      Envoyer([&] { AService.ModifierProfil(Profil.Identifiant, Profil); });
      break;
    case TypeStatutModificationProfil::SMP_NonModifie: break;
    }
  }
  return Echecs;
}

// With the right to modify, a second fixed row carries the creation entry under the title;
// otherwise only the title row is fixed and the frame's panel is disabled. The resize handler is
// called by hand at the end, since it is what sets the column's width.
void TFicheGestionProfilsMessagerie::FormShow() {
  if (FModificationAutorisee) {
    FListeProfils->SetKivOptions({TKivOption::AvecCreation, TKivOption::AvecSuppression, TKivOption::AvecModification});
    FListeProfils->SetFixedRows(2);
  } else {
    FListeProfils->SetKivOptions({});
    FListeProfils->SetFixedRows(1);
  }
  FPanelParametres->SetEnabled(FModificationAutorisee);
  RafraichirListe();
  if (FListeProfils->OnResize) FListeProfils->OnResize(FListeProfils);
}

bool TFicheGestionProfilsMessagerie::ListeProfilsSurRequeteCreation() {
  ValiderFrame();
  return true;
}

bool TFicheGestionProfilsMessagerie::ListeProfilsSurRequeteSelection() {
  ValiderFrame();
  return true;
}

// Loads the profile's settings before the frame is made visible; with no selection the frame is
// hidden and keeps its old contents, which ValiderFrame then ignores.
void TFicheGestionProfilsMessagerie::ListeProfilsSurSelection() {
  const TypeAffProfilMessagerie* const Ligne = ProfilSelectionne();
  if (Ligne) FFrame->SetConfigSmtp(Ligne->Profil.ConfigSmtp);
  FFrame->SetVisible(Ligne != nullptr);
}

void TFicheGestionProfilsMessagerie::ListeProfilsSurSuppression() {
  if (const Cardinal Numero = ArticleSelectionne()) {
    // A reference into the collection: the identifier has to be noted before the article is
    // removed.
    const TypeAffProfilMessagerie& Ligne = *FProfils->Article(Numero, TypeArticleAbsent::abDefaut);
    // A profile made in this window is unknown to the server.
    if (Ligne.Statut != TypeStatutModificationProfil::SMP_Cree) FIdentifiantsSupprimes << Ligne.Profil.Identifiant;
    FProfils->SupprimerArticle(Numero);
    // The selection is held as ranks, and after the removal the same rank could designate the next
    // profile, into which ValiderFrame would write the deleted one's settings.
    FListeProfils->GetListe()->ViderLignesSelectionnees();
    RafraichirListe();
  }
  FFrame->SetVisible(false);
}

bool TFicheGestionProfilsMessagerie::EditerNom(Integer ARow) {
  // With two fixed rows, row 1 is the creation row and gives article 0, hence no existing line;
  // row 3 gives rank 2, then the article number at that rank.
  const bool Creation = ARow < FListeProfils->GetFixedRows();
  const Cardinal Numero = Creation ? 0 : FProfils->GetNumeroAuRang(ARow - FListeProfils->GetFixedRows() + 1);
  const TypeAffProfilMessagerie* const Ligne = FProfils->Article(Numero, TypeArticleAbsent::abNil);
  if (!Creation && !Ligne) return false;
  // The list is refreshed below, which shows the stored settings again.
  ValiderFrame();
  String Texte = Ligne ? Ligne->Profil.Nom : String();
  TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
  if (!SaisirTexteDansListe(FListeProfils->GetListe(), LongueurMaxNom, true, false, nullptr, Touche, Texte))
    return false;
  Texte = Texte.trimmed();
  // A blank name, or the name the profile already has, changes nothing and counts as not
  // validated.
  if (Texte.isEmpty() || (Ligne && Texte == Ligne->Profil.Nom)) return false;
  // From here 0 means that the collection refused the name: Ajouter gives it directly, and a
  // failed Modifier is turned into it below.
  Cardinal Edite = Numero;
  if (Creation) {
    TypeAffProfilMessagerie Nouveau{{String(), Texte, {}}, TypeStatutModificationProfil::SMP_Cree};
    Nouveau.Profil.ConfigSmtp.CompleterValeursParDefaut();
    Edite = FProfils->Ajouter(Nouveau);
  } else {
    TypeAffProfilMessagerie Renomme = *Ligne;
    Renomme.Profil.Nom = Texte;
    // A profile created in this window stays created when renamed: marked modified, it would be
    // sent as a change with an empty identifier.
    if (Renomme.Statut != TypeStatutModificationProfil::SMP_Cree)
      Renomme.Statut = TypeStatutModificationProfil::SMP_Modifie;
    if (!FProfils->Modifier(Numero, Renomme)) Edite = 0;
  }
  if (Edite == 0) AfficherInformation(FicheGestionProfilsMessagerie_RS_NomExistant.Chaine());
  RafraichirListe();
  // Comes after the refresh, because selecting needs the rank that the new article has in the
  // updated order.
  if (Creation && Edite != 0) Selectionner(Edite);
  return Edite != 0;
}

void TFicheGestionProfilsMessagerie::BtnValiderClick() { ValiderFrame(); }

// Writes into whichever profile is selected at the time of the call, so it must run while the
// frame still shows that profile. It works on a copy, which Modifier puts back.
void TFicheGestionProfilsMessagerie::ValiderFrame() {
  const Cardinal Numero = ArticleSelectionne();
  if (Numero == 0) return;
  TypeAffProfilMessagerie Ligne = *FProfils->Article(Numero, TypeArticleAbsent::abDefaut);
  const TypeConfigSmtp Config = FFrame->GetConfigSmtp();
  // Equal settings leave the status alone, so merely going through the profiles sends nothing to
  // the server.
  if (Config.Equals(Ligne.Profil.ConfigSmtp)) return;
  Ligne.Profil.ConfigSmtp = Config;
  if (Ligne.Statut != TypeStatutModificationProfil::SMP_Cree) Ligne.Statut = TypeStatutModificationProfil::SMP_Modifie;
  FProfils->Modifier(Numero, Ligne);
}

const TypeAffProfilMessagerie* TFicheGestionProfilsMessagerie::ProfilSelectionne() const {
  return FProfils->Article(ArticleSelectionne(), TypeArticleAbsent::abNil);
}

bool TFicheGestionProfilsMessagerie::SelectionnerProfil(const String& ANom) {
  for (const auto& [Numero, Ligne] : *FProfils)
    if (Ligne.Profil.Nom == ANom) {
      // Selecting can modify the collection through ValiderFrame, so the loop is left at once.
      Selectionner(Numero);
      return true;
    }
  return false;
}

// The list knows ranks, counted from 1 with 0 for no selection; the collection turns a rank into
// the article number, which the other methods use.
Cardinal TFicheGestionProfilsMessagerie::ArticleSelectionne() const {
  const Cardinal Rang = FListeProfils->GetListe()->GetLigneSelectionnee(1);
  return Rang == 0 ? 0 : FProfils->GetNumeroAuRang(Integer(Rang));
}

void TFicheGestionProfilsMessagerie::Selectionner(Cardinal ANumero) {
  // Commits the frame to the profile being left, before the selection changes; done later, the old
  // settings would go into the new profile.
  if (!ListeProfilsSurRequeteSelection()) return;
  FListeProfils->GetListe()->SetLignesSelectionnees({Cardinal(FProfils->GetRangDuNumero(ANumero))});
  FListeProfils->GetListe()->RendreLignesSelectionneesVisibles();
  // Called directly, so that the frame shows the new profile whatever the list signals for a
  // selection made by code.
  ListeProfilsSurSelection();
}

// Pending changes are applied to the collection first, so that the number of sorted lines given to
// the list includes them.
void TFicheGestionProfilsMessagerie::RafraichirListe() {
  FProfils->ValiderModifications();
  FListeProfils->SetNombreLignes(FProfils->GetNombreLignesTriees());
  FListeProfils->Invalidate();
}
