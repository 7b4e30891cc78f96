#include "securite/droits/AnalyseurSddl.h"

#include "plateforme/Format.h"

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
  Cardinal bits = 0;
  if ((AMasque & 0x10000000) != 0 || (AMasque & 0x1F01FF) == 0x1F01FF)
    bits |= DroitsComplets;
  if ((AMasque & 0x80000000) != 0)
    bits |= DroitLecture;
  if ((AMasque & 0x40000000) != 0)
    bits |= DroitEcriture;
  if ((AMasque & 0x20000000) != 0)
    bits |= DroitExecution;
  return bits;
}

class TAnalyseur {
public:
  explicit TAnalyseur(const String& ATexte) : FTexte(ATexte) {}

  bool Analyser(TDescripteurSecurite& ADescripteur, String& AErreur) {
    bool avecDacl = false;
    while (FPosition < FTexte.size() && FErreur.isEmpty()) {
      const QStringView section = QStringView(FTexte).sliced(FPosition).left(2);
      FPosition += 2;
      if (section == u"O:" || section == u"G:")
        LireCompteSeul();
      else if (section == u"D:") {
        avecDacl = true;
        LireListe(true, ADescripteur.DaclNulle);
      } else if (section == u"S:") {
        bool ignore = false;
        LireListe(false, ignore);
      } else
        Echouer(u"section inconnue");
    }
    if (!FErreur.isEmpty()) {
      AErreur = FErreur;
      return false;
    }
    if (ADescripteur.DaclNulle)
      ADescripteur.Mode = ToutesClasses;
    else
      ADescripteur.Mode = avecDacl ? (FAutorises & ~FRefuses) : ClasseProprietaire;
    return true;
  }

private:
  void Echouer(const char16_t* AMotif) {
    if (FErreur.isEmpty())
      FErreur = Format(u"%s à la position %d"_s, {AMotif, static_cast<int>(FPosition) + 1});
  }

  bool DebutSection(qsizetype AIndice) const {
    return AIndice + 1 < FTexte.size() && FTexte[AIndice + 1] == u':' && QStringView(u"OGDS").contains(FTexte[AIndice]);
  }

  // Up to the next section, or the end.
  String LireJusquASection() {
    qsizetype fin = FPosition;
    while (fin < FTexte.size() && !DebutSection(fin))
      ++fin;
    const String morceau = FTexte.mid(FPosition, fin - FPosition);
    FPosition = fin;
    return morceau;
  }

  void LireCompteSeul() {
    Cardinal classes = 0;
    if (!TrouverCompte(LireJusquASection(), classes))
      Echouer(u"compte inconnu");
  }

  static bool TrouverCompte(const String& ANom, Cardinal& AClasses) {
    for (const TCompte& compte : Comptes)
      if (ANom == QStringView(compte.Nom)) {
        AClasses = compte.Classes;
        return true;
      }
    return false;
  }

  // Flags then entries of a DACL (ADacl) or a SACL, whose entries are checked and ignored.
  void LireListe(bool ADacl, bool& ANulle) {
    qsizetype fin = FPosition;
    while (fin < FTexte.size() && FTexte[fin] != u'(' && !DebutSection(fin))
      ++fin;
    if (!LireDrapeaux(QStringView(FTexte).sliced(FPosition, fin - FPosition), ANulle))
      return;
    FPosition = fin;
    while (FPosition < FTexte.size() && FTexte[FPosition] == u'(' && FErreur.isEmpty())
      LireEntree(ADacl);
  }

  bool LireDrapeaux(QStringView ADrapeaux, bool& ANulle) {
    while (!ADrapeaux.isEmpty()) {
      if (ADrapeaux.startsWith(u"NO_ACCESS_CONTROL")) {
        ANulle = true;
        ADrapeaux = ADrapeaux.sliced(17);
      } else if (ADrapeaux.startsWith(u"AI") || ADrapeaux.startsWith(u"AR"))
        ADrapeaux = ADrapeaux.sliced(2);
      else if (ADrapeaux.startsWith(u'P'))
        ADrapeaux = ADrapeaux.sliced(1);
      else {
        Echouer(u"drapeau de liste inconnu");
        return false;
      }
    }
    return true;
  }

  void LireEntree(bool ADacl) {
    const qsizetype fin = FTexte.indexOf(u')', FPosition);
    if (fin < 0) {
      Echouer(u"entrée non fermée");
      return;
    }
    const QStringList champs = FTexte.mid(FPosition + 1, fin - FPosition - 1).split(u';');
    if (champs.size() != 6) {
      Echouer(u"entrée sans ses six champs");
      return;
    }
    Cardinal bits = 0;
    Cardinal classes = 0;
    if (!LireDroits(champs[2], bits))
      Echouer(u"droit inconnu");
    else if (!TrouverCompte(champs[5], classes))
      Echouer(u"compte inconnu");
    else if (ADacl && champs[0] == u"A")
      FAutorises |= Etendre(bits, classes);
    else if (ADacl && champs[0] == u"D")
      FRefuses |= Etendre(bits, classes);
    else if (ADacl)
      Echouer(u"type d'entrée non géré");
    if (FErreur.isEmpty())
      FPosition = fin + 1;
  }

  static Cardinal Etendre(Cardinal ABits, Cardinal AClasses) { return (ABits << 6 | ABits << 3 | ABits) & AClasses; }

  static bool LireDroits(const String& ADroits, Cardinal& ABits) {
    if (ADroits.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
      bool ok = false;
      const uint masque = ADroits.sliced(2).toUInt(&ok, 16);
      ABits = BitsDeMasque(masque);
      return ok;
    }
    if (ADroits.size() % 2 != 0)
      return false;
    for (qsizetype i = 0; i < ADroits.size(); i += 2) {
      const QStringView code = QStringView(ADroits).sliced(i, 2);
      bool trouve = false;
      for (const TDroit& droit : Droits)
        if (code == QStringView(droit.Nom)) {
          ABits |= droit.Bits;
          trouve = true;
        }
      if (!trouve)
        return false;
    }
    return true;
  }

  const String& FTexte;
  qsizetype FPosition = 0;
  Cardinal FAutorises = 0;
  Cardinal FRefuses = 0;
  String FErreur;
};

} // namespace

bool AnalyserSddl(const String& ASddl, TDescripteurSecurite& ADescripteur, String& AErreur) {
  ADescripteur = {};
  return TAnalyseur(ASddl).Analyser(ADescripteur, AErreur);
}
