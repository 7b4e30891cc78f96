/*
 * Splits an SDDL text into a head, the DACL's flags and entries, and a tail, and joins them again.
 * TLecteurSddl checks the whole text while the model is constructed, so the editing methods work
 * on known types, flags, rights and accounts. Each entry carries its rights as a mask, which the
 * queries and edits use, and its original text, which Ecrire prefers until RetirerDroits or
 * AjouterDroits empties it. Accounts are compared through CleCompteSddl, so that a well-known
 * alias and its SID count as one account. SetAutorisation first takes a right away, then gives it
 * back in the requested form.
 */
#include "securite/droits/ModeleSddl.h"

#include "securite/droits/LexiqueSddl.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"

#include <QRegularExpression>

#include <algorithm>

inline constexpr TChaineRessource ModeleSddl_RS_ToutLeMonde{u"Tout le monde", u"ModeleSddl_RS_ToutLeMonde"};
inline constexpr TChaineRessource ModeleSddl_RS_CreateurProprietaire{u"Créateur propriétaire",
                                                                     u"ModeleSddl_RS_CreateurProprietaire"};
inline constexpr TChaineRessource ModeleSddl_RS_GroupeCreateur{u"Groupe créateur", u"ModeleSddl_RS_GroupeCreateur"};
inline constexpr TChaineRessource ModeleSddl_RS_DroitsProprietaire{u"Droits du propriétaire",
                                                                   u"ModeleSddl_RS_DroitsProprietaire"};
inline constexpr TChaineRessource ModeleSddl_RS_Reseau{u"Réseau", u"ModeleSddl_RS_Reseau"};
inline constexpr TChaineRessource ModeleSddl_RS_Interactif{u"Interactif", u"ModeleSddl_RS_Interactif"};
inline constexpr TChaineRessource ModeleSddl_RS_Service{u"Service", u"ModeleSddl_RS_Service"};
inline constexpr TChaineRessource ModeleSddl_RS_Anonyme{u"Ouverture de session anonyme", u"ModeleSddl_RS_Anonyme"};
inline constexpr TChaineRessource ModeleSddl_RS_UtilisateursAuthentifies{u"Utilisateurs authentifiés",
                                                                         u"ModeleSddl_RS_UtilisateursAuthentifies"};
inline constexpr TChaineRessource ModeleSddl_RS_Systeme{u"Système", u"ModeleSddl_RS_Systeme"};
inline constexpr TChaineRessource ModeleSddl_RS_ServiceLocal{u"Service local", u"ModeleSddl_RS_ServiceLocal"};
inline constexpr TChaineRessource ModeleSddl_RS_ServiceReseau{u"Service réseau", u"ModeleSddl_RS_ServiceReseau"};
inline constexpr TChaineRessource ModeleSddl_RS_Administrateurs{u"Administrateurs", u"ModeleSddl_RS_Administrateurs"};
inline constexpr TChaineRessource ModeleSddl_RS_Utilisateurs{u"Utilisateurs", u"ModeleSddl_RS_Utilisateurs"};
inline constexpr TChaineRessource ModeleSddl_RS_Invites{u"Invités", u"ModeleSddl_RS_Invites"};

namespace {

struct TCompteConnu {
  const char16_t* Alias;
  const char16_t* Sid;
  const TChaineRessource& Nom;
};

// The row order is also the order that ComptesConnusSddl returns. An alias added here becomes
// acceptable to EstCompteSddl, and therefore to the reader, at the same time.
const TCompteConnu ComptesConnus[] = {
    {u"WD", u"S-1-1-0", ModeleSddl_RS_ToutLeMonde},
    {u"AU", u"S-1-5-11", ModeleSddl_RS_UtilisateursAuthentifies},
    {u"BU", u"S-1-5-32-545", ModeleSddl_RS_Utilisateurs},
    {u"BA", u"S-1-5-32-544", ModeleSddl_RS_Administrateurs},
    {u"SY", u"S-1-5-18", ModeleSddl_RS_Systeme},
    {u"LS", u"S-1-5-19", ModeleSddl_RS_ServiceLocal},
    {u"NS", u"S-1-5-20", ModeleSddl_RS_ServiceReseau},
    {u"IU", u"S-1-5-4", ModeleSddl_RS_Interactif},
    {u"NU", u"S-1-5-2", ModeleSddl_RS_Reseau},
    {u"SU", u"S-1-5-6", ModeleSddl_RS_Service},
    {u"AN", u"S-1-5-7", ModeleSddl_RS_Anonyme},
    {u"BG", u"S-1-5-32-546", ModeleSddl_RS_Invites},
    {u"CO", u"S-1-3-0", ModeleSddl_RS_CreateurProprietaire},
    {u"CG", u"S-1-3-1", ModeleSddl_RS_GroupeCreateur},
    {u"OW", u"S-1-3-4", ModeleSddl_RS_DroitsProprietaire},
};

// An alias must match exactly while a SID matches in either case: "s-1-1-0" finds the WD row, "wd"
// finds nothing. The result points into the static table, so nobody frees it; an account outside
// the table gives nullptr.
const TCompteConnu* TrouverCompte(const String& ACompte) {
  for (const TCompteConnu& Compte : ComptesConnus)
    if (ACompte == QStringView(Compte.Alias) || ACompte.compare(QStringView(Compte.Sid), Qt::CaseInsensitive) == 0)
      return &Compte;
  return nullptr;
}

struct TCodeDroit {
  const char16_t* Code;
  Cardinal Masque;
};

// Generic rights first: a mask is written with the first code that has exactly its bits.
constexpr TCodeDroit CodesDroits[] = {
    {u"GA", 0x10000000}, {u"GR", 0x80000000}, {u"GW", 0x40000000}, {u"GX", 0x20000000}, {u"RC", 0x00020000},
    {u"SD", 0x00010000}, {u"WD", 0x00040000}, {u"WO", 0x00080000}, {u"RP", 0x00000010}, {u"WP", 0x00000020},
    {u"CC", 0x00000001}, {u"DC", 0x00000002}, {u"LC", 0x00000004}, {u"SW", 0x00000008}, {u"LO", 0x00000080},
    {u"DT", 0x00000040}, {u"CR", 0x00000100}, {u"FA", 0x001F01FF}, {u"FR", 0x00120089}, {u"FW", 0x00120116},
    {u"FX", 0x001200A0}, {u"KA", 0x000F003F}, {u"KR", 0x00020019}, {u"KW", 0x00020006}, {u"KX", 0x00020019},
    {u"NR", 0x00000001}, {u"NW", 0x00000002}, {u"NX", 0x00000004},
};

// AMasque is left untouched when the code is unknown, so callers set it to 0 beforehand.
bool MasqueDeCode(QStringView ACode, Cardinal& AMasque) {
  for (const TCodeDroit& Droit : CodesDroits)
    if (ACode == QStringView(Droit.Code)) {
      AMasque = Droit.Masque;
      return true;
    }
  return false;
}

// Several codes share a mask and the first row wins: 0x1 gives CC rather than NR, and 0x20019
// gives KR rather than KX. A combination without a row, such as 0x3, gives an empty text, which
// callers take as the sign to write a number.
String CodeDeMasque(Cardinal AMasque) {
  for (const TCodeDroit& Droit : CodesDroits)
    if (Droit.Masque == AMasque) return String::fromUtf16(Droit.Code);
  return {};
}

// These types are accepted on reading, but EstEditable lets only A and D be changed; entries of
// the other types are written back from their own text.
constexpr const char16_t* TypesEntrees[] = {u"A",  u"D",  u"OA", u"OD", u"AU", u"AL", u"OU", u"OL",
                                            u"ML", u"XA", u"XD", u"XU", u"ZA", u"SP", u"RA"};
constexpr const char16_t* DrapeauxEntrees[] = {u"CI", u"OI", u"NP", u"IO", u"ID", u"SA", u"FA", u"TP", u"CR"};

template <std::size_t N>
bool Parmi(QStringView ATexte, const char16_t* const (&AListe)[N]) {
  return std::any_of(std::begin(AListe), std::end(AListe),
                     [&](const char16_t* AElement) { return ATexte == QStringView(AElement); });
}

// Among an entry's two-letter flags.
bool ContientDrapeau(const String& ADrapeaux, QStringView ADrapeau) {
  // Stepping by two keeps the pairs aligned. "CIOI" is CI and OI, yet a plain search would find IO
  // across the two and take the entry for an inherit-only one.
  for (qsizetype I = 0; I + 1 < ADrapeaux.size(); I += 2)
    if (QStringView(ADrapeaux).sliced(I, 2) == ADrapeau) return true;
  return false;
}

// Keeps one rule that Ecrire depends on: when Codes is not empty, its codes together make exactly
// Masque. Taking GR from "GRGW" leaves the code GW. Taking FR (0x120089) from "FA" (0x1F01FF) cuts
// into a single code, so Codes is emptied and the entry is written as 0xd0176. An entry already
// written as a number has no codes to sort and only its mask changes.
void RetirerDroits(TEntreeSddl& AEntree, Cardinal AMasque) {
  AEntree.Masque &= ~AMasque;
  AEntree.Texte.clear();
  QStringList Restants;
  for (const String& Code : AEntree.Codes) {
    Cardinal Masque = 0;
    MasqueDeCode(Code, Masque);
    if ((Masque & AMasque) == 0)
      Restants.append(Code);
    else if ((Masque & ~AMasque) != 0) {
      // The code holds other rights as well: only a number can say what is left.
      AEntree.Codes.clear();
      return;
    }
  }
  AEntree.Codes = Restants;
}

void AjouterDroits(TEntreeSddl& AEntree, Cardinal AMasque) {
  AEntree.Masque |= AMasque;
  AEntree.Texte.clear();
  // An entry written as a number must stay one: with a mask of 0x3 and no codes, appending GR
  // would make Ecrire write "GR" alone and lose the two earlier bits.
  if (AEntree.Codes.isEmpty()) return;
  const String Code = CodeDeMasque(AMasque);
  // One right without a code of its own turns the whole entry into a number, since codes and a
  // number are not mixed in the field.
  if (Code.isEmpty())
    AEntree.Codes.clear();
  else
    AEntree.Codes.append(Code);
}

// Reads the text section by section; the first fault names what and where.
class TLecteurSddl final : public TLexiqueSddl {
public:
  using TLexiqueSddl::TLexiqueSddl;

  // Accepts the sections in any order, each at most once, and records offsets so that what lies
  // outside the DACL can be copied unparsed. "O:BAD:(A;;GA;;;WD)S:AI" gives the head "O:BA", one
  // entry and the tail "S:AI". Without a DACL, head and tail still add up to the full text.
  void Lire(String& ATete, bool& AAvecDacl, String& ADrapeaux, std::vector<TEntreeSddl>& AEntrees, String& AQueue) {
    qsizetype DebutDacl = -1, FinDacl = -1, DebutSacl = -1;
    QString Vues;
    while (!FinDuTexte()) {
      const qsizetype Debut = FPosition;
      const QChar Section = LireSection();
      if (Vues.contains(Section)) Echouer(u"section en double", Debut);
      Vues.append(Section);
      if (Section == u'O' || Section == u'G') {
        const qsizetype DebutCompte = FPosition;
        if (!EstCompteSddl(LireJusquASection())) Echouer(u"compte inconnu", DebutCompte);
      } else if (Section == u'D') {
        DebutDacl = Debut;
        ADrapeaux = LireListe(AEntrees);
        FinDacl = FPosition;
      } else {
        DebutSacl = Debut;
        // The SACL's entries are read only to be checked, then dropped: their text survives in the
        // head or the tail.
        std::vector<TEntreeSddl> EntreesSacl;
        LireListe(EntreesSacl);
      }
    }
    AAvecDacl = DebutDacl >= 0;
    if (AAvecDacl) {
      ATete = FTexte.left(DebutDacl);
      AQueue = FTexte.sliced(FinDacl);
    } else {
      // A DACL added later goes before the SACL.
      const qsizetype Coupure = DebutSacl >= 0 ? DebutSacl : FTexte.size();
      ATete = FTexte.left(Coupure);
      AQueue = FTexte.sliced(Coupure);
    }
  }

private:
  [[noreturn]] void Echouer(const char16_t* AMotif, qsizetype APosition) const override {
    throw Exception(ModeleSddl_RS_TexteInvalide.Chaine(), {FTexte, TexteFaute(AMotif, APosition)});
  }

  // The list flags, then the entries up to the next section.
  String LireListe(std::vector<TEntreeSddl>& AEntrees) {
    const String Drapeaux = LireDrapeauxListe();
    while (EntreeSuivante())
      AEntrees.push_back(LireEntreeSddl());
    return Drapeaux;
  }

  TEntreeSddl LireEntreeSddl() {
    // The faults below all give the position of the entry's opening parenthesis, not that of the
    // offending field.
    const TEntreeLexiqueSddl Lue = LireEntree();
    TEntreeSddl Entree;
    Entree.Type = Lue.Champs[0];
    Entree.Drapeaux = Lue.Champs[1];
    Entree.Objet = Lue.Champs[3];
    Entree.ObjetHerite = Lue.Champs[4];
    Entree.Compte = Lue.Champs[5];
    Entree.Texte = Lue.Texte;
    if (!Parmi(Entree.Type, TypesEntrees)) Echouer(u"type d'entrée inconnu", Lue.Debut);
    if (!DrapeauxValides(Entree.Drapeaux)) Echouer(u"drapeau d'entrée inconnu", Lue.Debut);
    if (!LireDroits(Lue.Champs[2], Entree)) Echouer(u"droit inconnu", Lue.Debut);
    if (!EstCompteSddl(Entree.Compte)) Echouer(u"compte inconnu", Lue.Debut);
    return Entree;
  }

  // An empty field is valid and means no flags; an odd length cannot be cut into pairs.
  static bool DrapeauxValides(const String& ADrapeaux) {
    if (ADrapeaux.size() % 2 != 0) return false;
    for (qsizetype I = 0; I < ADrapeaux.size(); I += 2)
      if (!Parmi(QStringView(ADrapeaux).sliced(I, 2), DrapeauxEntrees)) return false;
    return true;
  }

  // Accepts three spellings: "0x1f", "31", or codes such as "GRGW", whose masks combine to
  // 0xC0000000. Only the last fills Codes, which is how Ecrire later knows the spelling. A number
  // too large for 32 bits makes toUInt fail and the right is refused, while an empty field passes
  // with a mask of 0.
  static bool LireDroits(const String& ADroits, TEntreeSddl& AEntree) {
    bool Ok = true;
    if (ADroits.startsWith(u"0x"_s, Qt::CaseInsensitive))
      AEntree.Masque = ADroits.sliced(2).toUInt(&Ok, 16);
    else if (!ADroits.isEmpty() && ADroits[0].isDigit())
      AEntree.Masque = ADroits.toUInt(&Ok, 10);
    else {
      if (ADroits.size() % 2 != 0) return false;
      for (qsizetype I = 0; I < ADroits.size() && Ok; I += 2) {
        Cardinal Masque = 0;
        Ok = MasqueDeCode(QStringView(ADroits).sliced(I, 2), Masque);
        AEntree.Masque |= Masque;
        AEntree.Codes.append(ADroits.sliced(I, 2));
      }
    }
    return Ok;
  }
};

}  // namespace

String TEntreeSddl::Ecrire() const {
  if (!Texte.isEmpty()) return Texte;
  const String Droits = Codes.isEmpty() ? u"0x"_s + String::number(Masque, 16) : Codes.join(String());
  // The six-argument form of arg replaces all the places in one pass, so a "%1" inside a field is
  // not taken for another place to fill.
  return u"(%1;%2;%3;%4;%5;%6)"_s.arg(Type, Drapeaux, Droits, Objet, ObjetHerite, Compte);
}

TModeleSddl::TModeleSddl(const String& ASddl) {
  // The reader refers to ASddl without copying it, which is sound because it lives only for this
  // statement. A fault leaves through the constructor, so a partly read model cannot exist.
  TLecteurSddl(ASddl).Lire(FTete, FAvecDacl, FDrapeauxDacl, FEntrees, FQueue);
}

String TModeleSddl::Ecrire() const {
  String Texte = FTete;
  // FAvecDacl tells a DACL without entries, written "D:", from no DACL at all, where nothing is
  // written. The two mean opposite things to Windows: the first grants nobody access, the second
  // restricts nobody.
  if (FAvecDacl) {
    Texte += u"D:"_s + FDrapeauxDacl;
    for (const TEntreeSddl& Entree : FEntrees)
      Texte += Entree.Ecrire();
  }
  return Texte + FQueue;
}

bool TModeleSddl::DaclNulle() const { return FAvecDacl && FDrapeauxDacl.contains(u"NO_ACCESS_CONTROL"_s); }

// Inherited entries (ID) belong to the parent object, and inherit-only ones (IO) do not apply to
// this object, so neither is edited here. Object types such as OA are excluded as well.
bool TModeleSddl::EstEditable(const TEntreeSddl& AEntree, const String& ACompte) const {
  return (AEntree.Type == u"A"_s || AEntree.Type == u"D"_s) && !ContientDrapeau(AEntree.Drapeaux, u"ID") &&
         !ContientDrapeau(AEntree.Drapeaux, u"IO") && CleCompteSddl(AEntree.Compte) == CleCompteSddl(ACompte);
}

QStringList TModeleSddl::Comptes() const {
  QStringList Resultat, Cles;
  // Each entry is compared with its own account, so that EstEditable filters on type and flags
  // alone. The key prevents a second line when one entry says "WD" and another "S-1-1-0".
  for (const TEntreeSddl& Entree : FEntrees)
    if (EstEditable(Entree, Entree.Compte) && !Cles.contains(CleCompteSddl(Entree.Compte))) {
      Cles.append(CleCompteSddl(Entree.Compte));
      Resultat.append(Entree.Compte);
    }
  return Resultat;
}

// A denial returns at once, but a grant keeps the loop going because a denial may still follow.
// Bits are not added up across entries: asking for 0x3 when one entry holds 0x1 and another 0x2
// gives taAucune.
TypeAutorisation TModeleSddl::GetAutorisation(const String& ACompte, Cardinal AMasque) const {
  bool Autorise = false;
  for (const TEntreeSddl& Entree : FEntrees)
    if (EstEditable(Entree, ACompte) && (Entree.Masque & AMasque) == AMasque) {
      if (Entree.Type == u"D"_s) return TypeAutorisation::taRefuser;
      Autorise = true;
    }
  return Autorise ? TypeAutorisation::taAutoriser : TypeAutorisation::taAucune;
}

void TModeleSddl::SetAutorisation(const String& ACompte, Cardinal AMasque, TypeAutorisation AAutorisation) {
  // Setting what is already in force changes nothing, so the entries keep their original text.
  if (GetAutorisation(ACompte, AMasque) == AAutorisation) return;
  for (auto Entree = FEntrees.begin(); Entree != FEntrees.end();) {
    // Unlike GetAutorisation, one shared bit is enough here, and both kinds of entry are treated:
    // going from refusal to grant must not leave a denial that would still win.
    if (EstEditable(*Entree, ACompte) && (Entree->Masque & AMasque) != 0) {
      RetirerDroits(*Entree, AMasque);
      if (Entree->Masque == 0) {
        // erase gives the next entry, so the increment below is skipped; otherwise that entry
        // would be missed.
        Entree = FEntrees.erase(Entree);
        continue;
      }
    }
    ++Entree;
  }
  // Must come before the return for taAucune, since taking a right away also changes the DACL.
  RendreDaclReelle();
  if (AAutorisation == TypeAutorisation::taAucune) return;
  const String Type = AAutorisation == TypeAutorisation::taRefuser ? u"D"_s : u"A"_s;
  // An entry with flags or objects is passed over: adding the right there would extend it to child
  // objects or tie it to one object type.
  for (TEntreeSddl& Entree : FEntrees)
    if (EstEditable(Entree, ACompte) && Entree.Type == Type && Entree.Drapeaux.isEmpty() && Entree.Objet.isEmpty() &&
        Entree.ObjetHerite.isEmpty()) {
      AjouterDroits(Entree, AMasque);
      return;
    }
  // The values follow the field order of TEntreeSddl. The last one, Texte, stays empty so that
  // Ecrire builds the entry from its fields.
  TEntreeSddl Nouvelle{Type, {}, {}, AMasque, {}, {}, ACompte, {}};
  if (const String Code = CodeDeMasque(AMasque); !Code.isEmpty()) Nouvelle.Codes.append(Code);
  // Canonical order: explicit denials, explicit grants, then the inherited entries.
  const auto Position = std::find_if(FEntrees.begin(), FEntrees.end(), [&](const TEntreeSddl& AEntree) {
    return ContientDrapeau(AEntree.Drapeaux, u"ID") || (Type == u"D"_s && AEntree.Type != u"D"_s);
  });
  FEntrees.insert(Position, Nouvelle);
}

void TModeleSddl::RetirerCompte(const String& ACompte) {
  const auto Retires =
      std::erase_if(FEntrees, [&](const TEntreeSddl& AEntree) { return EstEditable(AEntree, ACompte); });
  // An account without editable entries leaves the DACL as it was. Removing the last entry leaves
  // an empty DACL, not an absent one.
  if (Retires > 0) RendreDaclReelle();
}

void TModeleSddl::RendreDaclReelle() {
  FAvecDacl = true;
  // The other list flags, such as P or AI, stay in place.
  FDrapeauxDacl.remove(u"NO_ACCESS_CONTROL"_s);
}

// An account outside the table is its own key, compared exactly as written.
String CleCompteSddl(const String& ACompte) {
  const TCompteConnu* const Compte = TrouverCompte(ACompte);
  return Compte ? String::fromUtf16(Compte->Alias) : ACompte;
}

String NomCompteSddl(const String& ACompte) {
  const TCompteConnu* const Compte = TrouverCompte(ACompte);
  return Compte ? Compte->Nom.Chaine() : ACompte;
}

// An alias missing from ComptesConnus does not have the form of a SID either, so it makes the
// reader refuse the whole text.
bool EstCompteSddl(const String& ACompte) {
  static const QRegularExpression Sid(u"^S-1-\\d+(-\\d+)*$"_s, QRegularExpression::CaseInsensitiveOption);
  return TrouverCompte(ACompte) != nullptr || Sid.match(ACompte).hasMatch();
}

QStringList ComptesConnusSddl() {
  QStringList Alias;
  for (const TCompteConnu& Compte : ComptesConnus)
    Alias.append(String::fromUtf16(Compte.Alias));
  return Alias;
}
