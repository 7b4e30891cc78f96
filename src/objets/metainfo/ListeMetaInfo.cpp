/*
 * Keeps meta-information under two indexes, GUID and normalised name, and creates it on demand.
 * Several entries may share a name, so a class look-up also compares class references. The
 * singleton creates the registry and its section together at first access, and Finaliser destroys
 * both.
 */
#include "objets/metainfo/ListeMetaInfo.h"

#include <mutex>
#include <utility>

QString TListeMetaInfo::NormaliserNom(const QString& ANom) {
  // Names are identifiers: mapping ASCII by hand spares the look-up its Unicode tables.
  QString Nom = ANom;
  for (QChar& Caractere : Nom) {
    const char16_t Code = Caractere.unicode();
    // One character outside ASCII hands the whole original name to Qt, because upper-casing can
    // change the length: "ß" becomes "SS".
    if (Code >= 0x80) return ANom.toUpper();
    if (Code >= u'a' && Code <= u'z') Caractere = QChar(static_cast<char16_t>(Code - (u'a' - u'A')));
  }
  return Nom;
}

IRef<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAutresNoms) {
  if (const auto Trouve = FAssocGuidInterface.find(AGuid); Trouve != FAssocGuidInterface.end()) return Trouve->second;
  const IRef<IMetaInfo> MetaInfo = Creer<TMetaInfo>(AGuid, true, ANom);
  FAssocGuidInterface.emplace(AGuid, MetaInfo);
  FAssocStringInterface[NormaliserNom(ANom)].push_back(MetaInfo);
  // Another name that normalises like ANom adds a second entry to the same list, and
  // GetMetaInfoParNom then answers nil for it.
  for (const QString& Nom : AAutresNoms)
    FAssocStringInterface[NormaliserNom(Nom)].push_back(MetaInfo);
  return MetaInfo;
}

IRef<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(TClass AClasse) {
  if (!AClasse) return nullptr;
  const QString Nom = NormaliserNom(AClasse->ClassName());
  if (const auto LListe = FAssocStringInterface.find(Nom); LListe != FAssocStringInterface.end())
    for (const IRef<IMetaInfo>& MetaInfo : LListe->second) {
      IRef<IMetaInfoClasse> MetaInfoClasse = Interroger<IMetaInfoClasse>(MetaInfo);
      if (MetaInfoClasse && MetaInfoClasse->GetClasse() == AClasse) return MetaInfoClasse;
    }
  // The recursion ends at the nil parent of the root class. It may insert names and rehash the
  // table, so the list for Nom is looked up afresh afterwards instead of reusing an iterator.
  IRef<IMetaInfoClasse> Parent = GetMetaInfoClasse(AClasse->ClassParent());
  const IRef<IMetaInfoClasse> MetaInfoClasse = Creer<TMetaInfoClasse>(Nom, AClasse, std::move(Parent));
  FAssocStringInterface[Nom].push_back(MetaInfoClasse);
  return MetaInfoClasse;
}

IRef<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const QString& ANom) const {
  const auto Trouve = FAssocStringInterface.find(NormaliserNom(ANom));
  if (Trouve == FAssocStringInterface.end() || Trouve->second.size() != 1) return nullptr;
  return Trouve->second.front();
}

namespace {

TListeMetaInfo* GListe = nullptr;
// Recursive: held around factories and declarations, whose constructors read or declare nested classes in turn.
std::recursive_mutex* GSection = nullptr;

}  // namespace

TListeMetaInfo* TSingletonMetaInfo::Liste() {
  // Nothing guards this test, so the first access must happen while a single thread is running.
  if (!GListe) {
    GSection = new std::recursive_mutex;
    GListe = new TListeMetaInfo;
    RecenserFinalisation<TSingletonMetaInfo>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return GListe;
}

void TSingletonMetaInfo::EntrerSectionCritique() {
  // Makes sure the section exists before it is locked.
  Liste();
  GSection->lock();
}

void TSingletonMetaInfo::SortirSectionCritique() { GSection->unlock(); }

void TSingletonMetaInfo::Finaliser() {
  // A call before any use, or a second one in a row, does nothing.
  if (!GListe) return;
  std::exchange(GListe, nullptr)->Free();
  delete std::exchange(GSection, nullptr);
}
