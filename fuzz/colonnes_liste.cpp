// Any bytes as the saved settings of a list's columns, one line per column "name;rank;width;width in
// millimetres;visible;allowed;editable;sort;direction" (an empty field is absent), "valeur;N" and
// "niveaux;N;C", loaded into a list of four sizable columns: the list keeps its own columns, each once,
// shows no column twice, keeps its widths, sorts and levels within their bounds, and what it saves, loaded
// into a new list, saves the same.
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/Possession.h"
#include "support/ApplicationWidgets.h"
#include "vcl/formes/Forms.h"

#include <QMap>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// One column's settings, where an empty optional means that the field is absent, which differs
// from zero or false. The defaulted comparison keeps that difference: an absent width does not
// equal a width of 0.
struct TypeColonneLue {
  std::optional<Integer> Rang;
  std::optional<Integer> Largeur;
  std::optional<Integer> LargeurMM;
  std::optional<bool> Visible;
  std::optional<bool> Autorisee;
  std::optional<bool> Editable;
  std::optional<Integer> Tri;
  std::optional<ShortInt> Sens;

  friend bool operator==(const TypeColonneLue&, const TypeColonneLue&) = default;
};

// A settings store held in memory, used in both directions: Decoder fills it from the fuzzed bytes
// for a list to load, and the Ecrire methods fill it when a list saves, so that two saves can be
// compared.
class TPersistanceColonnesOctets final : public TImplemente<TObjetInterfacable, IPersistanceColonnes> {
  NORVIK_CLASSE(TPersistanceColonnesOctets, TObjetInterfacable);

  TPersistanceColonnesOctets() : TImplemente(true) {}

  // Refuses nothing: what cannot be read becomes absent. "c1;2;80;;1;1;0;0;1" gives rank 2, width
  // 80, no width in millimetres, visible, allowed, not editable, sort 0 and direction 1.
  void Decoder(const QByteArray& AOctets) {
    for (const QByteArray& Ligne : AOctets.split('\n')) {
      // split returns at least one field, so Champs[0] exists even for an empty line, which then
      // adds a column with an empty name.
      const QList<QByteArray> Champs = Ligne.split(';');
      const auto Entier = [&](qsizetype AIndice) -> std::optional<Integer> {
        bool Ok = false;
        // A missing field leaves Ok false, and toInt sets it to false for text that is not a
        // number or overflows; all of these end as absent.
        const Integer Valeur = AIndice < Champs.size() ? Champs[AIndice].toInt(&Ok) : 0;
        return Ok ? std::optional<Integer>(Valeur) : std::nullopt;
      };
      const auto Booleen = [&](qsizetype AIndice) -> std::optional<bool> {
        const std::optional<Integer> Valeur = Entier(AIndice);
        return Valeur ? std::optional<bool>(*Valeur != 0) : std::nullopt;
      };
      if (Champs[0] == "valeur") {
        // The last "valeur" line wins, and one without a readable number clears the value read
        // before it.
        Valeur = Entier(1);
      } else if (Champs[0] == "niveaux") {
        // The pair is taken only when both numbers can be read; otherwise an earlier pair stays.
        if (Entier(1) && Entier(2)) Niveaux = {*Entier(1), *Entier(2)};
      } else {
        // Any name gets an entry, including names the list does not have, so loading also meets
        // unknown columns. A repeated name reuses its entry.
        TypeColonneLue& Colonne = Colonnes[String::fromUtf8(Champs[0])];
        Colonne.Rang = Entier(1);
        Colonne.Largeur = Entier(2);
        Colonne.LargeurMM = Entier(3);
        Colonne.Visible = Booleen(4);
        Colonne.Autorisee = Booleen(5);
        Colonne.Editable = Booleen(6);
        Colonne.Tri = Entier(7);
        // Narrowed to ShortInt without a range check, so the list can receive any direction that
        // type holds.
        if (const std::optional<Integer> Sens = Entier(8)) Colonne.Sens = ShortInt(*Sens);
      }
    }
  }

  // Nothing to prepare: each save goes into a newly created store.
  void DebuterSauvegarde(Integer, Integer) override {}
  bool ColonneConnue(const String& ANom) override { return Colonnes.contains(ANom); }
  bool LireLargeur(const String& ANom, Integer& ALargeur, Integer) override {
    // value() returns an empty column for an unknown name without inserting it, so reading does
    // not change what operator== compares. The other column readers rely on this too.
    return Lire(Colonnes.value(ANom).Largeur, ALargeur);
  }
  bool LireLargeurMM(const String& ANom, Integer& AValeur) override {
    return Lire(Colonnes.value(ANom).LargeurMM, AValeur);
  }
  bool LireAutorisee(const String& ANom, bool& AAutorisee) override {
    return Lire(Colonnes.value(ANom).Autorisee, AAutorisee);
  }
  bool LireColonneEditable(const String& ANom, bool& AEditable) override {
    return Lire(Colonnes.value(ANom).Editable, AEditable);
  }
  bool LireRang(const String& ANom, Integer& ARang) override { return Lire(Colonnes.value(ANom).Rang, ARang); }
  bool LireVisible(const String& ANom, bool& AVisible) override { return Lire(Colonnes.value(ANom).Visible, AVisible); }
  // Without a sort index the answer is false and the outputs stay untouched, even if a direction
  // was read. With an index but no direction, AAvecSens is false and ASens keeps the caller's
  // value.
  bool LireTri(const String& ANom, Integer& AIndex, bool& AAvecSens, ShortInt& ASens) override {
    const TypeColonneLue Colonne = Colonnes.value(ANom);
    if (!Colonne.Tri) return false;
    AIndex = *Colonne.Tri;
    AAvecSens = Colonne.Sens.has_value();
    if (Colonne.Sens) ASens = *Colonne.Sens;
    return true;
  }
  bool LireValeur(Integer& AValeur) override { return Lire(Valeur, AValeur); }
  bool LireNiveaux(Integer& ANombre, Integer& ACourant) override {
    if (!Niveaux) return false;
    ANombre = Niveaux->first;
    ACourant = Niveaux->second;
    return true;
  }
  // As in the other column writers, operator[] creates the entry at the first write, so the fields
  // can arrive in any order.
  void EcrireRang(const String& ANom, Integer ARang) override { Colonnes[ANom].Rang = ARang; }
  void EcrireLargeur(const String& ANom, Integer ALargeur) override { Colonnes[ANom].Largeur = ALargeur; }
  void EcrireLargeurMM(const String& ANom, Integer AValeur) override { Colonnes[ANom].LargeurMM = AValeur; }
  void EcrireVisible(const String& ANom, bool AVisible) override { Colonnes[ANom].Visible = AVisible; }
  void EcrireAutorisee(const String& ANom, bool AAutorisee) override { Colonnes[ANom].Autorisee = AAutorisee; }
  void EcrireColonneEditable(const String& ANom, bool AEditable) override { Colonnes[ANom].Editable = AEditable; }
  void EcrireValeur(Integer AValeur) override { Valeur = AValeur; }
  void EcrireNiveaux(Integer ANombre, Integer ACourant) override { Niveaux = {ANombre, ACourant}; }
  void EcrireTri(const String& ANom, bool AEstTri, Integer AIndex, bool AAvecSens, ShortInt ASens) override {
    TypeColonneLue& Colonne = Colonnes[ANom];
    // An unsorted column is stored as an absent index, which LireTri then reports as no sort.
    Colonne.Tri = AEstTri ? std::optional<Integer>(AIndex) : std::nullopt;
    Colonne.Sens = AAvecSens ? std::optional<ShortInt>(ASens) : std::nullopt;
  }

  bool operator==(const TPersistanceColonnesOctets& B) const {
    return Colonnes == B.Colonnes && Valeur == B.Valeur && Niveaux == B.Niveaux;
  }

  QMap<String, TypeColonneLue> Colonnes;
  std::optional<Integer> Valeur;
  std::optional<std::pair<Integer, Integer>> Niveaux;

private:
  template <class T>
  static bool Lire(const std::optional<T>& ASource, T& AValeur) {
    // When the field is absent, the caller's variable keeps the value it had, and false tells the
    // caller so.
    if (ASource) AValeur = *ASource;
    return ASource.has_value();
  }
};

class TColonneFuzzListe final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneFuzzListe, TAbstractInfoColonneBase);

public:
  TColonneFuzzListe(const String& ANom, Integer ALargeur) : FLargeur(ALargeur) { CreateNom(ANom, ALargeur, ANom); }
  Integer CalculerLargeurDefaultAuDPI() override { return FLargeur; }
  bool GetInfosCell(Cardinal, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(Nom, TAlignment::taLeftJustify, String());
    return true;
  }

private:
  Integer FLargeur;
};

// Must stay in ascending order without duplicates: ListeFuzzCoherente sorts the list's names and
// compares them with this one directly.
const QStringList NomsColonnesFuzz{u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s};

TZvSkinListe* CreerListeFuzz(TForm& AFiche) {
  auto* const Liste = new TZvSkinListe(&AFiche);
  Liste->SetParent(&AFiche);
  Liste->SetBounds(0, 0, 300, 200);
  Integer Largeur = 30;
  for (const String& Nom : NomsColonnesFuzz)
    Liste->AjouterColonne(new TColonneFuzzListe(Nom, Largeur += 10));
  Liste->SetFixedCols(0);
  Liste->SetOptions(Liste->GetOptions() + TListOptions{TListOption::goColSizing});
  return Liste;
}

// The list holds its own columns once each, shows each at most once, and its bounds hold.
bool ListeFuzzCoherente(const TZvSkinListe& AListe) {
  QStringList Noms;
  for (const TAbstractInfoColonneBase* Colonne : AListe.GetListe()->ColonnesGrille().Colonnes()) {
    Noms.append(Colonne->Nom);
    if (AListe.GetLargeurColonne(Colonne->Nom) < 0) return false;
  }
  // Sorted because only the set of names matters here, not the order of the columns; for the
  // visible names, sorting also puts duplicates side by side, as adjacent_find needs.
  std::sort(Noms.begin(), Noms.end());
  QStringList Visibles = AListe.GetListe()->ColonnesGrille().GetNomsColonnesVisibles();
  std::sort(Visibles.begin(), Visibles.end());
  // Equality of the sorted names rules out a lost, added or doubled column at once. The last test
  // ties the two level figures together: 3 levels with a current level of 4 fails, and with 0
  // levels the current one must be 0.
  return Noms == NomsColonnesFuzz && std::adjacent_find(Visibles.begin(), Visibles.end()) == Visibles.end() &&
         std::all_of(Visibles.begin(), Visibles.end(), [](const String& N) { return NomsColonnesFuzz.contains(N); }) &&
         AListe.GetNombreTris() >= 0 && AListe.GetNombreTris() <= 2 && AListe.GetNombreNiveaux() >= 0 &&
         AListe.GetNombreNiveaux() <= 9 && AListe.GetNiveauCourant() >= 0 &&
         AListe.GetNiveauCourant() <= AListe.GetNombreNiveaux();
}

}  // namespace

// Prepares the application once, before the first input, for the forms and lists that every run
// creates.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ApplicationWidgets();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const IRef<TPersistanceColonnesOctets> Lue = Creer<TPersistanceColonnesOctets>();
  Lue->Decoder(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
  // A new form for each input, released on return, so that no state passes from one input to the
  // next.
  const TPossede<TForm> Fiche(new TForm(nullptr));
  Fiche->SetBounds(0, 0, 400, 300);
  TZvSkinListe* const Premiere = CreerListeFuzz(*Fiche);
  Premiere->ChargerColonnes(Lue.Get(), 255);
  if (!ListeFuzzCoherente(*Premiere)) std::abort();

  // The round trip starts from what the first list saves, not from Lue: the input may name unknown
  // columns or hold values out of bounds, which the list need not give back.
  const IRef<TPersistanceColonnesOctets> Sauvee = Creer<TPersistanceColonnesOctets>();
  Premiere->SauverColonnes(Sauvee.Get(), 255);
  TZvSkinListe* const Seconde = CreerListeFuzz(*Fiche);
  Seconde->ChargerColonnes(Sauvee.Get(), 255);
  if (!ListeFuzzCoherente(*Seconde)) std::abort();
  const IRef<TPersistanceColonnesOctets> Resauvee = Creer<TPersistanceColonnesOctets>();
  Seconde->SauverColonnes(Resauvee.Get(), 255);
  // abort makes a mismatch count as a crash, for the fuzzer as for a plain run over the corpus.
  if (!(*Sauvee == *Resauvee)) std::abort();
  return 0;
}
