// The lists for people to look at, on one screen photographed and saved as PNG to the path given: a skinned list
// bound to a display table (two title rows with a column group, a fixed left column, cells of several kinds,
// alternate rows, two fixed bottom rows of totals and a fixed right column); a tree list with checks, glyphs,
// lines and counts, one node deployed; a selection window beside the entry it serves, with its general check;
// the column chooser "Personnalisation des listes" with a combo box that adds columns.

#include "controles/controles/ZvUtilitairesAffichage.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "graphisme/fondation/GestionSkin.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "listes/listes/arbres/ZvTreeviewListe.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/composites/FicheCP_ChoixColonne.h"
#include "listes/listes/tables/XiTableAffListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/ZvListeSelec.h"
#include "listes/selection/ZvSelec.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/DateHeure.h"
#include "plateforme/InitialisationApplication.h"
#include "vcl/formes/Application.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>

#include <boost/describe/class.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// One row of the table. Ref is the key the rows are compared by; ValeurTri and Visible are not
// data of the relay but fields handed by name to the table, and they keep their defaults when the
// rows are added.
struct LigneRelais {
  Cardinal Ref = 0;
  String Nom;
  Integer Sessions = 0;
  double Debit = 0;
  bool Actif = false;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
// Makes the members reachable by name. A member renamed in the structure has to be renamed here,
// and ValeurTri and Visible also in the constructor of TTableRelais, where they are plain strings
// the compiler does not check.
BOOST_DESCRIBE_STRUCT(LigneRelais, (), (Ref, Nom, Sessions, Debit, Actif, ValeurTri, Visible))

class TTableRelais final : public TXiTableAffListe<LigneRelais> {
  NORVIK_CLASSE(TTableRelais, TXiTableAffListe<LigneRelais>);
  TTableRelais() { DeclarerChampsTechniques(String(), String(), String(), String(), u"ValeurTri"_s, u"Visible"_s); }
  // Gives -1, 0 or 1 by comparing instead of subtracting, since the difference of two Cardinal
  // values could wrap. Equal references give 0.
  bool CompareParCle(const LigneRelais& A, const LigneRelais& B, Integer, Integer& AResultat) override {
    AResultat = A.Ref < B.Ref ? -1 : (A.Ref > B.Ref ? 1 : 0);
    return true;
  }
};

using TRemplissage = std::function<void(const LigneRelais&, TypeInfosCell&)>;
// Fills the cell of a bottom row (0 the total, 1 the average); false for an empty cell.
using TRemplissageTotal = std::function<bool(Integer, TypeInfosCell&)>;

// A column that fills each cell from its row, and gives its totals to the bottom rows and the right column.
class TColonneRelais final : public TInfoColonne {
  NORVIK_CLASSE(TColonneRelais, TInfoColonne);

public:
  // The table is kept by reference, so it has to outlive the column. ATotal may be empty: the
  // column then has blank cells in the bottom rows.
  TColonneRelais(const TTableRelais& ATable, const String& ANom, const String& ATitre, Integer ALargeur,
                 TRemplissage ARemplir, TRemplissageTotal ATotal)
      : FTable(ATable), FRemplir(std::move(ARemplir)), FTotal(std::move(ATotal)) {
    CreateTitre(ANom, ATitre, ATitre, ALargeur, String(), false, nullptr);
  }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    // With abNil an unknown row number gives a null pointer, and the cell is reported as not
    // filled.
    const LigneRelais* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
    if (Ligne == nullptr) return false;
    // Called without a test, so a column whose ordinary cells are asked for needs a filling
    // function; an empty std::function would throw here.
    FRemplir(*Ligne, AInfosCell);
    return true;
  }
  // Serves two directions. For the right column ANumero is a row of the table and the cell holds
  // sessions times flow: 7 × 1.5 = 10.5 for the first relay. For the other kinds ARang is passed
  // to FTotal as the rank of a bottom row.
  bool GetFixedInfosCell(Cardinal ANumero, TypeFixedCellKind AGenre, Integer ARang, TListKivDrawState&,
                         TypeInfosCell& AInfosCell) override {
    if (AGenre == TypeFixedCellKind::fckFixedRightCol) {
      const LigneRelais* const Ligne = FTable.Article(ANumero, TypeArticleAbsent::abNil);
      if (Ligne == nullptr) return false;
      AInfosCell.CreateNombre(Ligne->Sessions * Ligne->Debit, 1, TypeAffichageZero::azTiret, true);
      return true;
    }
    if (!FTotal || !FTotal(ARang, AInfosCell)) return false;
    // Applied after FTotal, which creates the content of the cell that this style then goes on.
    AInfosCell.AppliquerStylePolice({TFontStyle::fsBold});
    return true;
  }

private:
  const TTableRelais& FTable;
  TRemplissage FRemplir;
  TRemplissageTotal FTotal;
};

void Remplir(TTableRelais& ATable) {
  const char16_t* const Noms[] = {u"Paris 1", u"Paris 2",  u"Lyon",       u"Marseille", u"Lille",
                                  u"Nantes",  u"Bordeaux", u"Strasbourg", u"Rennes",    u"Toulouse"};
  Cardinal Ref = 0;
  for (const char16_t* Nom : Noms) {
    ++Ref;
    // The reference gives the values: relay 4 has 28 % 23 = 5 sessions and a flow of 6.0, and
    // relays 3, 6 and 9 are inactive. The two fields not listed take their defaults.
    ATable.Ajouter(LigneRelais{Ref, String::fromUtf16(Nom), Integer(Ref * 7 % 23), 1.5 * Ref, Ref % 3 != 0});
  }
  // Ends the additions. The table has to be filled before CreerListe, which reads its number of
  // sorted rows.
  ATable.ValiderModifications();
}

TZvSkinListe* CreerListe(TZvSkinForm* AFiche, TTableRelais& ATable) {
  auto* const Liste = new TZvSkinListe(AFiche);
  Liste->SetParent(AFiche);
  Liste->SetAlign(TAlign::alClient);
  // The result tells whether this call opened the update, and EndUpdate is called only in that
  // case, so the pair stays balanced.
  const bool Bloc = Liste->BeginUpdate();
  // ATotal is empty by default, which leaves the column's cells blank in the two bottom rows, as
  // for the server name or the state.
  auto Colonne = [&](const String& ANom, const String& ATitre, Integer ALargeur, TRemplissage ARemplir,
                     TRemplissageTotal ATotal = {}) {
    Liste->AjouterColonne(new TColonneRelais(ATable, ANom, ATitre, ALargeur, std::move(ARemplir), std::move(ATotal)));
  };
  Colonne(
      u"ref"_s, u"N°"_s, 70,
      [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
        ACellule.CreateNombre(ALigne.Ref, 0, TypeAffichageZero::azVide, false);
      },
      [](Integer ARang, TypeInfosCell& ACellule) {
        ACellule.CreateStd(ARang == 0 ? u"Total"_s : u"Moyenne"_s, TAlignment::taRightJustify, String());
        return true;
      });
  Colonne(u"nom"_s, u"Serveur"_s, 120, [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
    ACellule.CreateStd(ALigne.Nom, TAlignment::taLeftJustify, String());
  });
  Colonne(u"etat"_s, u"État"_s, 50, [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
    ACellule.CreatePelmFontInfos(
        TypeInfoChar::CreateBasic(ALigne.Actif ? C_icon_serveur : C_icon_bug, ALigne.Actif ? clGreen : clRed,
                                  TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
        TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
  });
  Colonne(u"actif"_s, u"Actif"_s, 50, [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
    ACellule.CreateCoche(ALigne.Actif ? TypeCocheSelec::csCocheVerteAvecCadre : TypeCocheSelec::csCocheVideAvecCadre,
                         false);
  });
  Colonne(
      u"sessions"_s, u"Sessions"_s, 70,
      [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
        ACellule.CreateNombre(ALigne.Sessions, 0, TypeAffichageZero::azTiret, true);
      },
      [&ATable](Integer ARang, TypeInfosCell& ACellule) {
        // Summed again each time the cell is asked for, over row numbers 1 to 10, skipping absent
        // ones. The ten rows of Remplir give 109, and 10.9 for the average; the 10.0 keeps the
        // decimals. Both tens have to follow the number of rows.
        Integer Somme = 0;
        for (Cardinal Numero = 1; Numero <= 10; ++Numero)
          if (const LigneRelais* const Ligne = ATable.Article(Numero, TypeArticleAbsent::abNil))
            Somme += Ligne->Sessions;
        // Numbers like the others of the list, in the settings' format.
        ACellule.CreateNombre(ARang == 0 ? Somme : Somme / 10.0, ARang == 0 ? 0 : 1, TypeAffichageZero::azTiret, true);
        return true;
      });
  Colonne(u"debit"_s, u"Débit (Mo/s)"_s, 90, [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
    ACellule.CreateNombre(ALigne.Debit, 1, TypeAffichageZero::azTiret, true);
  });
  Colonne(u"depuis"_s, u"Démarré le"_s, 90, [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
    // Three days between one relay and the next: 46003 for the first, 46030 for the tenth.
    ACellule.CreateDate(TDateTime(46000.0 + ALigne.Ref * 3), {TypeElementDateTimeFormat::dfAnnee4Digits}, TDateTime());
  });
  Colonne(u"note"_s, u"Note"_s, 150, [](const LigneRelais& ALigne, TypeInfosCell& ACellule) {
    ACellule.CreateHtmlStd(ALigne.Actif ? u"<b>En service</b>"_s : u"<i>Arrêté</i> depuis hier"_s);
  });
  // Two title rows, because the group "Activité" needs one above the columns' own titles.
  Liste->SetFixedRows(2);
  Liste->SetFixedCols(1);
  // The columns are found by the names given at their creation, so they must exist by now. The
  // same caption in both calls brings sessions and flow under one group.
  Liste->GetListe()->ColonnesGrille().AjouterColonneAGroupe(u"sessions"_s, 1, 0, u"Activité"_s);
  Liste->GetListe()->ColonnesGrille().AjouterColonneAGroupe(u"debit"_s, 1, 0, u"Activité"_s);
  // Matches the two ranks the total functions know. They test for rank 0 alone, so a third row
  // would repeat the average.
  Liste->SetNombreLignesFixesBas(2);
  // Needs neither function: its cells are computed in GetFixedInfosCell from the table, and
  // without totals its bottom cells stay blank.
  Liste->AjouterColonneFixeDroite(new TColonneRelais(ATable, u"volume"_s, u"Volume"_s, 80, {}, {})).SetColWidth(80);
  // Taken from the table's sorted rows, hence the need for a filled table at this point.
  Liste->SetNombreLignes(ATable.GetNombreLignesTriees());
  Liste->SetInterfaceur(ATable.GetInterfaceur());
  if (Bloc) Liste->EndUpdate();
  return Liste;
}

// Relays grouped by region, some checked: the counts show checked and checkable nodes under each region.
void CreerArbre(TZvSkinForm* AProprietaire) {
  auto* const Fiche = new TZvSkinForm(AProprietaire, u"Arborescence"_s);
  auto* const Arbre = new TZvTreeviewListe(Fiche);
  Arbre->SetParent(Fiche);
  Arbre->SetAlign(TAlign::alClient);
  Arbre->SetShowCheckCount(true);
  const auto Glyphe = [](TypeCodeChar ACode, TColor ACouleur) {
    return TypeInfoChar::CreateBasic(ACode, ACouleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  };
  // The positions are the glyph numbers used below: 0 closed folder, 1 open folder, 2 server, 3
  // bug. Inserting one in the middle would shift the others.
  Arbre->ListeGlyphes = {Glyphe(C_icon_folder_close, clOlive), Glyphe(C_icon_folder_open, clOlive),
                         Glyphe(C_icon_serveur, clGreen), Glyphe(C_icon_bug, clRed)};
  // Returns the number of the new node, to be passed as APere for its children; 0 as the parent
  // puts the node at the top level.
  const auto Ajouter = [Arbre](Cardinal APere, const String& ACaption, Integer AGlyphe, bool ACoche) {
    TypeTreeNode Noeud = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    Noeud.CheckType = TypeNodeCheck::ncCheck;
    Noeud.Checked = ACoche;
    Noeud.LeftImageIndex.Ajouter(AGlyphe);
    // Folders alone change their glyph when deployed; the relays keep theirs.
    if (AGlyphe == 0) Noeud.LeftImageIndexExpanded.Ajouter(1);
    return Arbre->AjouterNoeud(APere, Noeud);
  };
  const Cardinal Nord = Ajouter(0, u"Nord"_s, 0, false);
  Ajouter(Nord, u"Lille"_s, 2, true);
  Ajouter(Nord, u"Paris 1"_s, 2, true);
  Ajouter(Nord, u"Paris 2"_s, 3, false);
  // Despite its name this holds the region "Ouest", the parent of Rennes and Nantes, a folder
  // inside "Nord".
  const Cardinal Rennes = Ajouter(Nord, u"Ouest"_s, 0, false);
  Ajouter(Rennes, u"Rennes"_s, 2, false);
  Ajouter(Rennes, u"Nantes"_s, 2, true);
  const Cardinal Sud = Ajouter(0, u"Sud"_s, 0, false);
  Ajouter(Sud, u"Marseille"_s, 2, true);
  Ajouter(Sud, u"Toulouse"_s, 3, false);
  Ajouter(0, u"Strasbourg"_s, 2, false);
  // The parent and its inner region are both deployed, so the rows under "Ouest" can be seen.
  // "Sud" stays closed and shows the other folder glyph.
  Arbre->DeployerNoeud(Nord, false);
  Arbre->DeployerNoeud(Rennes, false);
  // A form takes its place once shown.
  Fiche->Show();
  // Placed under the relay list, whose lower edge is at 390, and ending at 750.
  Fiche->SetBounds(10, 420, 380, 330);
  Arbre->SelectionnerNoeud(Rennes);
}

// Five services, two checked, under a title.
class TContenuServices final : public TContenuSelec {
  NORVIK_CLASSE(TContenuServices, TContenuSelec);

public:
  TContenuServices() : TContenuSelec(false) {}
  // Accepts whatever is chosen: the window is there to be seen and its result is not used.
  bool Valider(TListeSelec*, const QList<Integer>&, const QList<Integer>&) override { return true; }
  // Gives the number of rows and leaves the two lists untouched. The number comes from the array,
  // so a service added there is counted without another change.
  bool Remplir(TListeSelec*, QList<Integer>&, QList<Integer>&, Integer& ANombre, bool) override {
    ANombre = Integer(std::size(Services));
    return false;
  }
  // Rows count from 0, so 1 and 3 are "Messagerie" and "Sauvegardes", the two names CreerSelection
  // writes in the entry. The two places have to agree.
  TypeEtatCoche GetEtatCocheInitial(TListeSelec*, Integer ALigne) override {
    return ALigne == 1 || ALigne == 3 ? TypeEtatCoche::cEtatCoche : TypeEtatCoche::cEtatDecoche;
  }
  // A title row, where the general check stands.
  void SurAttachement(TListeSelec* AListe) override { AListe->SetNombreLignesFixes(1); }
  String GetTitre(TListeSelec*, Integer, TypeLigneTitre) override { return u"Service"_s; }
  // A row outside 0 to 4 gives an empty text instead of a read past the array.
  String GetTexte(TListeSelec*, Integer, Integer ALigne) override {
    return ALigne >= 0 && ALigne < Integer(std::size(Services)) ? String::fromUtf16(Services[ALigne]) : String();
  }

protected:
  ~TContenuServices() override = default;

private:
  static constexpr const char16_t* Services[] = {u"Annuaire", u"Messagerie", u"Partage de fichiers", u"Sauvegardes",
                                                 u"Supervision"};
};

// The selection window opens beside the entry that asked for a choice, without waiting for it.
void CreerSelection(TZvSkinForm* AProprietaire, TContenuSelec& AContenu) {
  auto* const Fiche = new TZvSkinForm(AProprietaire, u"Saisie"_s);
  auto* const Saisie = new TZvEdit(Fiche);
  Saisie->SetParent(Fiche);
  Saisie->SetBounds(20, 20, 200, 24);
  Saisie->SetText(u"Messagerie, Sauvegardes"_s);
  Fiche->Show();
  Fiche->SetBounds(420, 420, 300, 120);
  // The rectangle of the entry on the screen is read here, so its form has to be shown and placed
  // before; moving it later would leave the window beside the old place.
  auto* const Fenetre = new TZvSelec(u"Services"_s, GetRectEcranControle(Saisie));
  // The content is passed by address and the call does not wait for a choice, so the caller has to
  // keep AContenu alive while the window is open. The window is run with cSelecAutodetruire and is
  // not freed here.
  Fenetre->Executer(&AContenu, {TypeOptionSelec::cSelecAutodetruire, TypeOptionSelec::cSelecResterSurPerteFocus},
                    {TypeOptionListeSelec::cSelecAvecCheck});
}

// The flow of the last days, one column a day, up to a week.
class TUtilitaireHistorique final : public TImplemente<TObjetInterfacable, IUtilitaireAffichageColonneDynamique> {
  NORVIK_CLASSE(TUtilitaireHistorique, TObjetInterfacable);

public:
  TUtilitaireHistorique() : TImplemente(true) {}
  String GetTitreLong(const String& ANom) override { return u"Débit à J-%1"_s.arg(Jour(ANom)); }
  String GetTitreCourt(const String& ANom) override { return u"J-%1"_s.arg(Jour(ANom)); }
  String GetHintTitreParDefaut(const String&) override { return String(); }
  bool EstToujoursVisible(const String&) override { return true; }
  Integer GetValeurMax() override { return 7; }
  Integer GetValeurCourante() override { return FJours; }
  // Gives the columns that differ between the current number of days and the new one, then keeps
  // the new one. From 0 to 2 it gives debit_j1 and debit_j2, from 2 to 1 just debit_j2, to be
  // taken away. Asking twice for the same value gives an empty list the second time.
  QStringList GetNomsColonnes(Integer AValeur) override {
    QStringList Noms;
    for (Integer Jour = std::min(FJours, AValeur) + 1; Jour <= std::max(FJours, AValeur); ++Jour)
      Noms << u"debit_j%1"_s.arg(Jour);
    FJours = AValeur;
    return Noms;
  }
  void Annuler() override {}
  void Demarrer() override {}
  String GetLibelle() override { return u"Jours d'historique du débit :"_s; }

protected:
  ~TUtilitaireHistorique() override = default;

private:
  // Skips the seven characters of "debit_j", so debit_j2 gives 2. The prefix must stay the same as
  // in GetNomsColonnes; text that is not a number gives 0.
  static Integer Jour(const String& ANom) { return ANom.mid(7).toInt(); }

  // Days shown at present, changed by GetNomsColonnes and read by GetValeurCourante.
  Integer FJours = 0;
};

// The chooser over the relay list's columns: the first groups the rows, "Volume" stays at the right; two days
// of history are asked for.
void CreerChoixColonnes(TZvSkinForm* AProprietaire) {
  // Its position in this array is the number by which its combo box is asked for further down.
  const IRef<IUtilitaireAffichageColonneDynamique> Historique[] = {
      IRef<IUtilitaireAffichageColonneDynamique>(::Creer<TUtilitaireHistorique>())};
  auto* const Fiche = new TFicheCPChoixColonneDynamique(AProprietaire, Historique);
  const auto Colonne = [](const String& ANom, const String& ACourt, const String& ALong, bool AVisible) {
    return TypeDescriptifColonne::Create(ANom, ACourt, ALong, String(), AVisible, false, false, 0, 0);
  };
  // The order counts: the lines that follow set options by position, 0 for the server, 1 for the
  // state and 6 for the volume.
  std::vector<TypeDescriptifColonne> Colonnes{
      Colonne(u"nom"_s, u"Nom"_s, u"Serveur"_s, true),         Colonne(u"etat"_s, u"Ét."_s, u"État"_s, true),
      Colonne(u"sessions"_s, u"Ses."_s, u"Sessions"_s, true),  Colonne(u"debit"_s, u"Déb."_s, u"Débit (Mo/s)"_s, true),
      Colonne(u"depuis"_s, u"Dép."_s, u"Démarré le"_s, false), Colonne(u"note"_s, u"Note"_s, u"Note"_s, false),
      Colonne(u"volume"_s, u"Vol."_s, u"Volume"_s, true)};
  Colonnes[0].Cumulable = true;
  Colonnes[0].ToujoursVisible = true;
  Colonnes[1].Cumulable = true;
  Colonnes[1].InfoPelmFont =
      TypeInfoChar::CreateBasic(C_icon_serveur, clGreen, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  Colonnes[6].FixedRight = true;
  Fiche->ConstruireAffichage(Colonnes, 2, FicheCP_ChoixColonne_RS_Titre.Chaine(), false, 1, 2, true);
  TZvComboBox* const Jours = Fiche->GetComboUtilitaire(0);
  Jours->SetItemIndex(2);
  // The handler is called by hand after the index is set, so that the choice takes effect as if a
  // user had made it and the two history columns are added.
  Jours->OnChange(Jours);
  Fiche->Show();
  // To the right of the relay list, which ends at 830. The chooser keeps the size it has, where
  // the other windows are given theirs.
  Fiche->SetBounds(850, 10, Fiche->Width(), Fiche->Height());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_listes <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  ExecuterInitialisationApplication();
  // The check marks are pictures of the program's image cache.
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
  // Like the image cache, registered before a window is built; both are removed at the end, the
  // last one added first, once the windows are freed.
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSkin::IID}, IRef<IGestionSkin>(Creer<TGestionSkin>()));
  // The columns and the total functions refer to this table, so it is created before the list and
  // is destroyed at the end of main, after Fiche has been freed.
  TPossede<TTableRelais> Table(Creer<TTableRelais>());
  Remplir(*Table);
  auto* const Fiche = new TZvSkinForm(nullptr, u"Serveurs relais"_s);
  Fiche->SetBounds(10, 10, 820, 380);
  CreerListe(Fiche, *Table);
  Fiche->Show();
  Fiche->SetBounds(10, 10, 820, 380);
  CreerArbre(Fiche);
  CreerChoixColonnes(Fiche);
  // Held here because the selection window opened on it is still showing when the screen is
  // photographed.
  TPossede<TContenuServices> Services(Creer<TContenuServices>());
  CreerSelection(Fiche, *Services);
  // A height of 770 takes in the tree window, which ends at 750. The result is kept while the
  // windows are closed, then becomes the exit code.
  const int Resultat = PhotographierFenetre(Fiche, 800, 1340, 770, argv[1]);
  // The tree, the entry and the chooser were created with Fiche as their owner, so they go with
  // it, before the extensions are removed.
  Fiche->Free();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
  return Resultat;
}
