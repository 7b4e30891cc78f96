/*
 * Keeps the meta-information of interfaces and classes, created at the first request and found
 * again afterwards. Interfaces are keyed by GUID and also filed by name; classes are filed by name
 * alone, in the same map. The singleton creates the list and its lock together.
 */
#include "objets/ListeMetaInfo.h"

#include <mutex>
#include <utility>

// A known GUID returns the existing object, and the names given with the repeat are ignored.
IRef<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& AGuid, const QString& ANom,
                                            const QStringList& AAutresNoms) {
  if (const auto LTrouve = FAssocGuidInterface.find(AGuid); LTrouve != FAssocGuidInterface.end())
    return LTrouve->second;
  const IRef<IMetaInfo> LMetaInfo = Creer<TMetaInfo>(AGuid, true, ANom);
  FAssocGuidInterface.emplace(AGuid, LMetaInfo);
  FAssocStringInterface[NormaliserNom(ANom)].append(LMetaInfo);
  for (const QString& LNom : AAutresNoms) FAssocStringInterface[NormaliserNom(LNom)].append(LMetaInfo);
  return LMetaInfo;
}

IRef<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(TClass AClasse) {
  if (!AClasse) return nullptr;
  const QString LNom = NormaliserNom(AClasse->ClassName());
  for (const IRef<IMetaInfo>& LMetaInfo : FAssocStringInterface.value(LNom)) {
    IRef<IMetaInfoClasse> LMetaInfoClasse = Interroger<IMetaInfoClasse>(LMetaInfo);
    if (LMetaInfoClasse && LMetaInfoClasse->GetClasse() == AClasse) return LMetaInfoClasse;
  }
  // The recursion climbs to the root class, whose null parent ends it. It may add names to the
  // map, so the list for LNom is looked up again below.
  IRef<IMetaInfoClasse> LParent = GetMetaInfoClasse(AClasse->ClassParent());
  const IRef<IMetaInfoClasse> LMetaInfoClasse = Creer<TMetaInfoClasse>(LNom, AClasse, std::move(LParent));
  FAssocStringInterface[LNom].append(LMetaInfoClasse);
  return LMetaInfoClasse;
}

// Null for an unknown name, and also for one that several entries share.
IRef<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const QString& ANom) const {
  const auto LTrouve = FAssocStringInterface.constFind(NormaliserNom(ANom));
  if (LTrouve == FAssocStringInterface.constEnd() || LTrouve->size() != 1) return nullptr;
  return LTrouve->first();
}

namespace {

TListeMetaInfo* GListe = nullptr;
// Recursive: a thread inside the section may enter it again.
std::recursive_mutex* GSection = nullptr;

} // namespace

// The test is not locked, so the first call must precede any concurrent use.
TListeMetaInfo* TSingletonMetaInfo::Liste() {
  if (!GListe) {
    GSection = new std::recursive_mutex;
    GListe = new TListeMetaInfo;
    RecenserFinalisation<TSingletonMetaInfo>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return GListe;
}

void TSingletonMetaInfo::EntrerSectionCritique() {
  // Makes sure that the mutex exists before it is locked.
  Liste();
  GSection->lock();
}

void TSingletonMetaInfo::SortirSectionCritique() { GSection->unlock(); }

void TSingletonMetaInfo::Finaliser() {
  if (!GListe) return;
  std::exchange(GListe, nullptr)->Free();
  delete std::exchange(GSection, nullptr);
}
