/*
 * Reads an SDDL text into a file mode. AnalyserSddl runs a TAnalyseur, which takes sections and
 * entries from its TLexiqueSddl base, translates rights and accounts through two tables, and
 * gathers allowed and denied bits separately. The mode is computed once the whole text is read. A
 * fault leaves by exception from any depth and becomes a false result with its text.
 */
#include "securite/droits/AnalyseurSddl.h"

#include "securite/droits/LexiqueSddl.h"

#include <QStringList>

namespace {

constexpr Cardinal ClasseProprietaire = 0700;
constexpr Cardinal ToutesClasses = 0777;
constexpr Cardinal DroitLecture = 4;
constexpr Cardinal DroitEcriture = 2;
constexpr Cardinal DroitExecution = 1;
constexpr Cardinal DroitsComplets = 7;

struct TCompte {
  const char16_t* Nom;
  Cardinal Classes;
};

// Codes and SID strings can name the same account, as WD and S-1-1-0 do. A row with 0 is known but
// receives nothing, whereas an account absent from the table is a fault.
constexpr TCompte Comptes[] = {
    {u"WD", ToutesClasses},
    {u"S-1-1-0", ToutesClasses},
    {u"AU", ToutesClasses},
    {u"S-1-5-11", ToutesClasses},
    {u"BU", ToutesClasses},
    {u"S-1-5-32-545", ToutesClasses},
    {u"IU", ToutesClasses},
    {u"S-1-5-4", ToutesClasses},
    {u"OW", ClasseProprietaire},
    {u"CO", ClasseProprietaire},
    {u"SY", ClasseProprietaire},
    {u"S-1-5-18", ClasseProprietaire},
    {u"BA", ClasseProprietaire},
    {u"S-1-5-32-544", ClasseProprietaire},
    {u"NU", 0},
    {u"S-1-5-2", 0},
    {u"AN", 0},
    {u"S-1-5-7", 0},
};

struct TDroit {
  const char16_t* Nom;
  Cardinal Bits;
};

// The rows with 0 keep valid rights from being refused as unknown. WD here is a right; in Comptes
// the same letters name an account.
constexpr TDroit Droits[] = {
    {u"GA", DroitsComplets},
    {u"FA", DroitsComplets},
    {u"GR", DroitLecture},
    {u"FR", DroitLecture},
    {u"GW", DroitEcriture},
    {u"FW", DroitEcriture},
    {u"GX", DroitExecution},
    {u"FX", DroitExecution},
    {u"RC", 0},
    {u"SD", 0},
    {u"WD", 0},
    {u"WO", 0},
    {u"CC", 0},
    {u"DC", 0},
    {u"LC", 0},
    {u"SW", 0},
    {u"RP", 0},
    {u"WP", 0},
    {u"DT", 0},
    {u"LO", 0},
    {u"CR", 0},
};

// Generic and full-file masks of the hexadecimal form.
Cardinal BitsDeMasque(Cardinal AMasque) {
  Cardinal Bits = 0;
  if ((AMasque & 0x10000000) != 0 || (AMasque & 0x1F01FF) == 0x1F01FF) Bits |= DroitsComplets;
  // Generic bits add up: 0xC0000000 gives 4 | 2 = 6.
  if ((AMasque & 0x80000000) != 0) Bits |= DroitLecture;
  if ((AMasque & 0x40000000) != 0) Bits |= DroitEcriture;
  if ((AMasque & 0x20000000) != 0) Bits |= DroitExecution;
  return Bits;
}

// How a fault ends the analysis: its text, caught by AnalyserSddl.
struct TFauteAnalyseSddl {
  String Texte;
};

class TAnalyseur final : public TLexiqueSddl {
public:
  using TLexiqueSddl::TLexiqueSddl;

  void Analyser(TDescripteurSecurite& ADescripteur) {
    bool AvecDacl = false;
    while (!FinDuTexte()) {
      const QChar Section = LireSection();
      if (Section == u'O' || Section == u'G')
        LireCompteSeul();
      else if (Section == u'D') {
        // Set even when the list has no entry: an empty DACL gives mode 0, where a text without
        // one gives 0700.
        AvecDacl = true;
        LireListe(true, ADescripteur.DaclNulle);
      } else {
        // Takes the null-list flag of a SACL, so that ADescripteur stays untouched.
        bool Ignore = false;
        LireListe(false, Ignore);
      }
    }
    // Denied bits are removed last, so entry order does not matter: (A;;GA;;;WD)(D;;GW;;;BU) gives
    // 0777 & ~0222 = 0555.
    if (ADescripteur.DaclNulle)
      ADescripteur.Mode = ToutesClasses;
    else
      ADescripteur.Mode = AvecDacl ? (FAutorises & ~FRefuses) : ClasseProprietaire;
  }

private:
  [[noreturn]] void Echouer(const char16_t* AMotif, qsizetype APosition) const override {
    throw TFauteAnalyseSddl{TexteFaute(AMotif, APosition)};
  }

  void LireCompteSeul() {
    const qsizetype Debut = FPosition;
    Cardinal Classes = 0;
    if (!TrouverCompte(LireJusquASection(), Classes)) Echouer(u"compte inconnu", Debut);
  }

  static bool TrouverCompte(const String& ANom, Cardinal& AClasses) {
    for (const TCompte& Compte : Comptes)
      if (ANom == QStringView(Compte.Nom)) {
        AClasses = Compte.Classes;
        return true;
      }
    return false;
  }

  // Flags then entries of a DACL (ADacl) or a SACL, whose entries are checked and ignored.
  void LireListe(bool ADacl, bool& ANulle) {
    if (LireDrapeauxListe().contains(u"NO_ACCESS_CONTROL")) ANulle = true;
    while (EntreeSuivante())
      LireEntreeAnalysee(ADacl);
  }

  // Rights (field 2) and account (field 5) are checked before the type (field 0), so an unknown
  // one is a fault in a SACL too.
  void LireEntreeAnalysee(bool ADacl) {
    const TEntreeLexiqueSddl Entree = LireEntree();
    const QStringList& Champs = Entree.Champs;
    Cardinal Bits = 0;
    Cardinal Classes = 0;
    if (!LireDroits(Champs[2], Bits))
      Echouer(u"droit inconnu", Entree.Debut);
    else if (!TrouverCompte(Champs[5], Classes))
      Echouer(u"compte inconnu", Entree.Debut);
    else if (ADacl && Champs[0] == u"A")
      FAutorises |= Etendre(Bits, Classes);
    else if (ADacl && Champs[0] == u"D")
      FRefuses |= Etendre(Bits, Classes);
    else if (ADacl)
      Echouer(u"type d'entrée non géré", Entree.Debut);
  }

  // Copies the three bits into every class, then keeps those of the account: read for the owner is
  // 0444 & 0700 = 0400.
  static Cardinal Etendre(Cardinal ABits, Cardinal AClasses) { return (ABits << 6 | ABits << 3 | ABits) & AClasses; }

  // Codes are ORed into ABits, which the caller must start at 0: GRGX gives 4 | 1 = 5. An empty
  // text is accepted and adds nothing.
  static bool LireDroits(const String& ADroits, Cardinal& ABits) {
    if (ADroits.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
      bool Ok = false;
      const uint Masque = ADroits.sliced(2).toUInt(&Ok, 16);
      ABits = BitsDeMasque(Masque);
      return Ok;
    }
    if (ADroits.size() % 2 != 0) return false;
    for (qsizetype I = 0; I < ADroits.size(); I += 2) {
      const QStringView Code = QStringView(ADroits).sliced(I, 2);
      bool Trouve = false;
      for (const TDroit& Droit : Droits)
        if (Code == QStringView(Droit.Nom)) {
          ABits |= Droit.Bits;
          Trouve = true;
        }
      if (!Trouve) return false;
    }
    return true;
  }

  Cardinal FAutorises = 0;
  Cardinal FRefuses = 0;
};

}  // namespace

bool AnalyserSddl(const String& ASddl, TDescripteurSecurite& ADescripteur, String& AErreur) {
  // Mode is assigned only at the end of the analysis, so after a fault it is still 0 from this
  // reset.
  ADescripteur = {};
  try {
    TAnalyseur(ASddl).Analyser(ADescripteur);
    return true;
  } catch (const TFauteAnalyseSddl& AFaute) {
    AErreur = AFaute.Texte;
    return false;
  }
}
