/*
 * Loads a module's texts into a dictionary, answers by key or by resource number, and plugs it
 * into the program's resource strings. The constructor reads the strings of each language first,
 * then the key tables, which attach module and number to a key and supply French where it is still
 * absent. Both indexes lead to the same TChaineMultilingue objects, whose texts are placed by the
 * language's position in FLangues. FSectionCritique guards a dictionary's content, while
 * GVerrouSingleton guards the pointer through which the resource strings reach it.
 */
#include "noyau/traduction/Traduction.h"

#include "noyau/texte/EntiteHtml.h"
#include "noyau/texte/FragmentSgml.h"
#include "noyau/texte/SautsDeLigne.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Encodage.h"
#include "plateforme/Exceptions.h"

#include <algorithm>
#include <shared_mutex>

namespace {

// The resource texts of every thread read the dictionary through the plain pointer, under the shared lock:
// the reference itself is counted on the main thread only.
std::shared_mutex GVerrouSingleton;
IRef<IDictionnaireTraductions> GDictionnaire;
IDictionnaireTraductions* GDictionnairePartage = nullptr;

String Entites(const String& ATexte) { return DecoderEntitesNommees(ATexte, GetEntitesHtml(), false); }

// Trimming also removes line breaks at both ends, so a text made only of blanks becomes empty.
String Normaliser(const String& ATexte) { return AjusterFinsDeLigne(ATexte, TTextLineBreakStyle::tlbsCRLF).trimmed(); }

QString Traduire(const TChaineRessource& AChaine) {
  // Held until the text is computed: Finaliser needs this lock exclusively, so it cannot release
  // the dictionary during a translation.
  const std::shared_lock Verrou(GVerrouSingleton);
  if (!GDictionnairePartage) return AChaine.TexteFrancais();
  // A text the loaded module lacks stays readable, in French, rather than empty; the module's French, trimmed
  // with its line breaks made CRLF, gives back the program's own, its spaces at the ends included.
  const String Traduction = GDictionnairePartage->GetTraductionDeCle(QString::fromUtf16(AChaine.Cle));
  const String Francais = AChaine.TexteFrancais();
  return Traduction.isEmpty() || Traduction == Normaliser(Francais) ? Francais : Traduction;
}

}  // namespace

// The four vectors have the same size and are indexed by language position without a bounds check,
// so callers must pass an index below ANombreLangues.
TChaineMultilingue::TChaineMultilingue(std::size_t ANombreLangues)
    : FTraductions(ANombreLangues),
      FDefinies(ANombreLangues),
      FTraductionsInit(ANombreLangues),
      FPersonnalisees(ANombreLangues) {}

// AValeur is left untouched on false. A text defined as empty returns true.
bool TChaineMultilingue::GetTraductionDeLangue(std::size_t AIndiceLangue, String& AValeur) const {
  if (!FDefinies[AIndiceLangue]) return false;
  AValeur = FTraductions[AIndiceLangue];
  return true;
}

void TChaineMultilingue::SetTraductionDeLangue(std::size_t AIndiceLangue, const String& AValeur) {
  FTraductions[AIndiceLangue] = AValeur;
  FDefinies[AIndiceLangue] = true;
}

String TChaineMultilingue::GetTraduction(const TypeLangues& ALangues, std::size_t AIndiceLangueParDefaut,
                                         bool AAjouterPrefixe) const {
  // With a single language, neither the preferences nor the prefix come into play.
  if (ALangues.size() == 1) return FTraductions[0];
  String Texte = FTraductions[AIndiceLangueParDefaut];
  // Preferences are read at each call, so a change of the thread's list shows in the next text.
  // With module languages 0x000C and 0x0009 and preferences 0x0409, 0x0009, 0x000C, the first is
  // not in the module, so the English text is taken if defined, otherwise the French. A text
  // defined as empty also stops the search.
  for (const Word Langue : GetLanguesPreferees()) {
    const auto Position = std::find(ALangues.begin(), ALangues.end(), Langue);
    if (Position != ALangues.end() && FDefinies[std::size_t(Position - ALangues.begin())]) {
      Texte = FTraductions[std::size_t(Position - ALangues.begin())];
      break;
    }
  }
  return AAjouterPrefixe ? FPrefixe + Texte : Texte;
}

TypeLangues TChaineMultilingue::LanguesEvaluees(const TypeLangues& ALangues, std::size_t AIndiceLangueParDefaut) {
  if (ALangues.size() == 1) return ALangues;
  TypeLangues Evaluees;
  for (const Word Langue : GetLanguesPreferees())
    if (std::find(ALangues.begin(), ALangues.end(), Langue) != ALangues.end()) Evaluees.push_back(Langue);
  // Keeps the result from being empty when no preference matches; ALangues must hold the default
  // index.
  if (Evaluees.empty()) Evaluees.push_back(ALangues[AIndiceLangueParDefaut]);
  return Evaluees;
}

// True on the first call only: exchange returns the old flag while setting it.
bool TChaineMultilingue::Referencer() { return !std::exchange(FDejaReferencee, true); }

// The first call saves the initial text and later calls restore it, so a new personalisation
// starts from the loaded text and not from the previous result. An undefined language is skipped.
bool TChaineMultilingue::PreparerPersonnalisation(std::size_t AIndiceLangue, String& ATexte) {
  if (!FDefinies[AIndiceLangue]) return false;
  if (FPersonnalisees[AIndiceLangue])
    FTraductions[AIndiceLangue] = FTraductionsInit[AIndiceLangue];
  else
    FTraductionsInit[AIndiceLangue] = FTraductions[AIndiceLangue];
  FPersonnalisees[AIndiceLangue] = true;
  ATexte = FTraductions[AIndiceLangue];
  return true;
}

TDictionnaireTraductions::TDictionnaireTraductions(const TypeSourceTraductions& ASource)
    : TImplemente(true), FAjouterPrefixe(ASource.AjouterPrefixe) {
  for (const auto& [Langue, Contenu] : ASource.Chaines)
    FLangues.push_back(Langue);
  auto Francais = std::find(FLangues.begin(), FLangues.end(), CLangueFrancais);
  if (Francais == FLangues.end()) {
    FLangues.push_back(CLangueFrancais);
    FLangueDevAjoutee = true;
    // The iterator is taken again because push_back may have invalidated it.
    Francais = FLangues.end() - 1;
  }
  FIndiceLangueParDefaut = std::size_t(Francais - FLangues.begin());
  for (std::size_t I = 0; I < ASource.Chaines.size(); ++I)
    LireChaines(I, ASource.Chaines[I].second);
  for (const auto& [Module, Contenu] : ASource.TablesCles)
    LireTableCles(Module, Contenu);
}

// Finds or creates the entry, ignoring the key's case. The entry sits behind a unique_ptr, so its
// address holds while the dictionary grows, which the pointers of the resource index rely on.
TChaineMultilingue& TDictionnaireTraductions::Trouver(const String& ACle) {
  auto& Chaine = FDictParCle[ACle.toLower()];
  if (!Chaine) Chaine = std::make_unique<TChaineMultilingue>(FLangues.size());
  return *Chaine;
}

// Scans for markers rather than parsing XML: each entry needs a cle attribute, placed last in its
// tag. An entry cut short ends the reading, and those already read are kept.
void TDictionnaireTraductions::LireChaines(std::size_t AIndiceLangue, const QByteArray& AContenu) {
  const String Texte = String::fromUtf8(AContenu);
  qsizetype Position = 0;
  while (true) {
    const qsizetype Numero = Texte.indexOf(u"numero=\""_s, Position);
    const qsizetype Cle = Texte.indexOf(u"cle=\""_s, Position);
    if (Cle < 0) return;
    String LNumero;
    // A number counts only when it stands before this key; one found further on belongs to a later
    // entry. The offset 8 is the length of the marker numero=" with its quote.
    if (Numero >= 0 && Numero < Cle) LNumero = Texte.mid(Numero + 8, Texte.indexOf(u'"', Numero + 8) - Numero - 8);
    const qsizetype FinCle = Texte.indexOf(u'"', Cle + 5);
    if (FinCle < 0) return;
    const String LCle = Entites(Texte.mid(Cle + 5, FinCle - Cle - 5));
    String Valeur;
    // A slash right after the key's closing quote means a self-closed entry, which is defined with
    // an empty text. Otherwise the text starts two characters after that quote, past the closing
    // angle bracket.
    if (Texte.mid(FinCle + 1, 1) == u"/"_s) {
      Position = FinCle + 2;
    } else {
      const qsizetype Fin = Texte.indexOf(u"</chaine>"_s, FinCle);
      if (Fin < 0) return;
      // Entities are decoded first, so blanks and line breaks written as entities are normalised
      // too.
      Valeur = Normaliser(Entites(Texte.mid(FinCle + 2, Fin - FinCle - 2)));
      Position = Fin + 9;
    }
    TChaineMultilingue& Chaine = Trouver(LCle);
    // The prefix is shared by all languages of the string, so the last language read sets it:
    // number 12 gives "12 ". Keys containing _RS_SP_ leave it alone.
    if (!LCle.contains(u"_RS_SP_"_s)) Chaine.SetPrefixe(LNumero.isEmpty() ? String() : LNumero + u' ');
    Chaine.SetTraductionDeLangue(AIndiceLangue, Valeur);
  }
}

void TDictionnaireTraductions::LireTableCles(Int64 AModule, const QByteArray& AContenu) {
  const String Texte = TEncoding::ANSI()->GetString(AContenu);
  qsizetype Position = 0;
  qsizetype Recherche = 0;
  while ((Position = Texte.indexOf(u"#define "_s, Position)) >= 0) {
    Position += 8;
    const qsizetype Blanc = Texte.indexOf(u' ', Position);
    if (Blanc < 0) return;
    const String Cle = Texte.mid(Position, Blanc - Position);
    // Five characters are enough for the largest 16-bit number, 65535.
    const Integer Id = Texte.mid(Blanc + 1, 5).toInt();
    TChaineMultilingue& Chaine = Trouver(Cle);
    // A key may be defined once across all the tables, and a number once per module. The exception
    // leaves the constructor, so no dictionary is produced.
    if (!Chaine.Referencer()) throw Exception(Traduction_RS_CleEnDoublon.TexteFrancais(), {Cle});
    if (!FDictParModuleEtIdRessource.emplace(TypeModuleEtIdRessource{AModule, Id}, &Chaine).second)
      throw Exception(Traduction_RS_RessourceEnDoublon.TexteFrancais(), {Id, AModule});
    String Existant;
    // French read from the strings takes precedence over the table's literal.
    if (Chaine.GetTraductionDeLangue(FIndiceLangueParDefaut, Existant)) continue;
    // The tab before and the comma after keep a key from matching a longer one that contains it.
    const String Motif = u'\t' + Cle + u",\t"_s;
    const qsizetype Ligne = Texte.indexOf(Motif, Recherche);
    if (Ligne < 0) continue;
    // The search only moves forward, so it relies on the literals coming in the same order as
    // their defines. A key without a literal leaves the starting point where it was.
    Recherche = Ligne + Motif.size();
    const qsizetype FinLigne = Texte.indexOf(u'\n', Recherche);
    Chaine.SetTraductionDeLangue(
        FIndiceLangueParDefaut,
        Normaliser(DecoderLitteralTableCles(Texte.mid(Recherche, FinLigne < 0 ? -1 : FinLigne - Recherche).trimmed())));
  }
}

TypeLangues TDictionnaireTraductions::GetLangues() {
  const std::lock_guard Verrou(FSectionCritique);
  return FLangues;
}

TypeLangues TDictionnaireTraductions::GetLanguesEvaluees() {
  const std::lock_guard Verrou(FSectionCritique);
  return TChaineMultilingue::LanguesEvaluees(FLangues, FIndiceLangueParDefaut);
}

String TDictionnaireTraductions::GetTraductionDeCle(const String& ACle) {
  // The lock is needed even for reading, because Trouver adds an entry for an unknown key; the
  // text returned is then empty.
  const std::lock_guard Verrou(FSectionCritique);
  return Trouver(ACle).GetTraduction(FLangues, FIndiceLangueParDefaut, FAjouterPrefixe);
}

String TDictionnaireTraductions::GetTraductionRessource(Int64 AModule, Integer AIdRessource) {
  const std::lock_guard Verrou(FSectionCritique);
  const auto Position = FDictParModuleEtIdRessource.find({AModule, AIdRessource});
  if (Position == FDictParModuleEtIdRessource.end()) return {};
  return Position->second->GetTraduction(FLangues, FIndiceLangueParDefaut, FAjouterPrefixe);
}

void TDictionnaireTraductions::PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation,
                                                        Word AIdLangue) {
  // The texts go out of the lock to the personalisation, which may read the dictionary, and come back.
  struct TTexteAPersonnaliser {
    TChaineMultilingue* Chaine;
    std::size_t IndiceLangue;
    String Texte;
  };
  std::vector<TTexteAPersonnaliser> Textes;
  {
    const std::lock_guard Verrou(FSectionCritique);
    const auto Indice = [this](Word ALangue) {
      return std::size_t(std::find(FLangues.begin(), FLangues.end(), ALangue) - FLangues.begin());
    };
    const auto Preparer = [&](std::size_t AIndiceLangue) {
      for (const auto& [Cle, Chaine] : FDictParCle)
        if (String Texte; Chaine->PreparerPersonnalisation(AIndiceLangue, Texte))
          Textes.push_back({Chaine.get(), AIndiceLangue, std::move(Texte)});
    };
    const std::size_t IndiceLangue = Indice(AIdLangue);
    if (IndiceLangue == FLangues.size()) return;
    Preparer(IndiceLangue);
    // The neutral language is prepared as well when it is a distinct language of the dictionary:
    // 0x080C also brings in 0x000C, if present, while 0x000C is prepared once. Nothing is done
    // when the requested language itself is absent.
    const std::size_t IndiceNeutre = Indice(LangueNeutre(AIdLangue));
    if (IndiceNeutre != FLangues.size() && IndiceNeutre != IndiceLangue) Preparer(IndiceNeutre);
  }
  // Those personalised before a failure keep their text, as the others keep their initial one.
  const TALaSortie Remettre([&] {
    const std::lock_guard Verrou(FSectionCritique);
    for (const TTexteAPersonnaliser& Texte : Textes)
      Texte.Chaine->SetTraductionDeLangue(Texte.IndiceLangue, Texte.Texte);
  });
  for (TTexteAPersonnaliser& Texte : Textes)
    APersonnalisation->Personnaliser(Texte.Texte, AIdLangue);
}

bool TDictionnaireTraductions::EstCharge() {
  const std::lock_guard Verrou(FSectionCritique);
  return !FDictParCle.empty() && !FDictParModuleEtIdRessource.empty();
}

IRef<IDictionnaireTraductions> TSingletonDictionnaireTraductions::GetDictionnaire() { return GDictionnaire; }

void TSingletonDictionnaireTraductions::Installer(const TypeSourceTraductions& ASource) {
  // Built before the current dictionary is withdrawn, so an exception while loading leaves that
  // one in service.
  IRef<IDictionnaireTraductions> Dictionnaire(Creer<TDictionnaireTraductions>(ASource));
  Finaliser();
  GDictionnaire = std::move(Dictionnaire);
  {
    const std::unique_lock Verrou(GVerrouSingleton);
    GDictionnairePartage = GDictionnaire.Get();
  }
  // Registered last, once the shared pointer is set.
  TChaineRessource::DefinirTraducteur(&Traduire);
}

// The order matters: the translator is removed, then the exclusive lock waits for running
// translations and clears the shared pointer, and only then is the reference released.
void TSingletonDictionnaireTraductions::Finaliser() {
  TChaineRessource::DefinirTraducteur(nullptr);
  {
    const std::unique_lock Verrou(GVerrouSingleton);
    GDictionnairePartage = nullptr;
  }
  GDictionnaire = nullptr;
}

String DecoderLitteralTableCles(const String& ALitteral) {
  String Texte = ALitteral;
  if (Texte.startsWith(u"L\""_s)) Texte = Texte.mid(2);
  if (Texte.endsWith(u'"')) Texte.chop(1);
  String Resultat;
  // A single pass, so an escaped backslash followed by n gives a backslash and the letter n, not a
  // line break. A lone backslash at the end is kept.
  for (qsizetype I = 0; I < Texte.size(); ++I) {
    if (Texte[I] != u'\\' || I + 1 == Texte.size()) {
      Resultat += Texte[I];
      continue;
    }
    const QChar Suivant = Texte[++I];
    if (Suivant == u'r')
      Resultat += u'\r';
    else if (Suivant == u'n')
      Resultat += u'\n';
    else if (Suivant == u't')
      Resultat += u'\t';
    else if (Suivant == u'x' && I + 4 < Texte.size()) {
      Resultat += QChar(Texte.mid(I + 1, 4).toUShort(nullptr, 16));
      I += 4;
    } else
      Resultat += Suivant;
  }
  return Resultat;
}
