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
  Cardinal Bits = 0;
  if ((AMasque & 0x10000000) != 0 || (AMasque & 0x1F01FF) == 0x1F01FF) Bits |= DroitsComplets;
  if ((AMasque & 0x80000000) != 0) Bits |= DroitLecture;
  if ((AMasque & 0x40000000) != 0) Bits |= DroitEcriture;
  if ((AMasque & 0x20000000) != 0) Bits |= DroitExecution;
  return Bits;
}

class TAnalyseur {
public:
  explicit TAnalyseur(const String& ATexte) : FTexte(ATexte) {}

  bool Analyser(TDescripteurSecurite& ADescripteur, String& AErreur) {
    bool AvecDacl = false;
    while (FPosition < FTexte.size() && FErreur.isEmpty()) {
      const QStringView Section = QStringView(FTexte).sliced(FPosition).left(2);
      FPosition += 2;
      if (Section == u"O:" || Section == u"G:")
        LireCompteSeul();
      else if (Section == u"D:") {
        AvecDacl = true;
        LireListe(true, ADescripteur.DaclNulle);
      } else if (Section == u"S:") {
        bool Ignore = false;
        LireListe(false, Ignore);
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
      ADescripteur.Mode = AvecDacl ? (FAutorises & ~FRefuses) : ClasseProprietaire;
    return true;
  }

private:
  void Echouer(const char16_t* AMotif) {
    if (FErreur.isEmpty()) FErreur = Format(u"%s à la position %d"_s, {AMotif, static_cast<int>(FPosition) + 1});
  }

  bool DebutSection(qsizetype AIndice) const {
    return AIndice + 1 < FTexte.size() && FTexte[AIndice + 1] == u':' && QStringView(u"OGDS").contains(FTexte[AIndice]);
  }

  // Up to the next section, or the end.
  String LireJusquASection() {
    qsizetype Fin = FPosition;
    while (Fin < FTexte.size() && !DebutSection(Fin))
      ++Fin;
    const String Morceau = FTexte.mid(FPosition, Fin - FPosition);
    FPosition = Fin;
    return Morceau;
  }

  void LireCompteSeul() {
    Cardinal Classes = 0;
    if (!TrouverCompte(LireJusquASection(), Classes)) Echouer(u"compte inconnu");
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
    qsizetype Fin = FPosition;
    while (Fin < FTexte.size() && FTexte[Fin] != u'(' && !DebutSection(Fin))
      ++Fin;
    if (!LireDrapeaux(QStringView(FTexte).sliced(FPosition, Fin - FPosition), ANulle)) return;
    FPosition = Fin;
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
    const qsizetype Fin = FTexte.indexOf(u')', FPosition);
    if (Fin < 0) {
      Echouer(u"entrée non fermée");
      return;
    }
    const QStringList Champs = FTexte.mid(FPosition + 1, Fin - FPosition - 1).split(u';');
    if (Champs.size() != 6) {
      Echouer(u"entrée sans ses six champs");
      return;
    }
    Cardinal Bits = 0;
    Cardinal Classes = 0;
    if (!LireDroits(Champs[2], Bits))
      Echouer(u"droit inconnu");
    else if (!TrouverCompte(Champs[5], Classes))
      Echouer(u"compte inconnu");
    else if (ADacl && Champs[0] == u"A")
      FAutorises |= Etendre(Bits, Classes);
    else if (ADacl && Champs[0] == u"D")
      FRefuses |= Etendre(Bits, Classes);
    else if (ADacl)
      Echouer(u"type d'entrée non géré");
    if (FErreur.isEmpty()) FPosition = Fin + 1;
  }

  static Cardinal Etendre(Cardinal ABits, Cardinal AClasses) { return (ABits << 6 | ABits << 3 | ABits) & AClasses; }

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

  const String& FTexte;
  qsizetype FPosition = 0;
  Cardinal FAutorises = 0;
  Cardinal FRefuses = 0;
  String FErreur;
};

}  // namespace

bool AnalyserSddl(const String& ASddl, TDescripteurSecurite& ADescripteur, String& AErreur) {
  ADescripteur = {};
  return TAnalyseur(ASddl).Analyser(ADescripteur, AErreur);
}
