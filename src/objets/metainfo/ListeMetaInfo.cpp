#include "objets/metainfo/ListeMetaInfo.h"

#include <mutex>
#include <utility>

QString TListeMetaInfo::NormaliserNom(const QString& ANom) {
  // Names are identifiers: mapping ASCII by hand spares the look-up its Unicode tables.
  QString LNom = ANom;
  for (QChar& LCaractere : LNom) {
    const char16_t LCode = LCaractere.unicode();
    if (LCode >= 0x80) return ANom.toUpper();
    if (LCode >= u'a' && LCode <= u'z') LCaractere = QChar(static_cast<char16_t>(LCode - (u'a' - u'A')));
  }
  return LNom;
}

IRef<IMetaInfo> TListeMetaInfo::GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAutresNoms) {
  if (const auto LTrouve = FAssocGuidInterface.find(AGuid); LTrouve != FAssocGuidInterface.end())
    return LTrouve->second;
  const IRef<IMetaInfo> LMetaInfo = Creer<TMetaInfo>(AGuid, true, ANom);
  FAssocGuidInterface.emplace(AGuid, LMetaInfo);
  FAssocStringInterface[NormaliserNom(ANom)].push_back(LMetaInfo);
  for (const QString& LNom : AAutresNoms)
    FAssocStringInterface[NormaliserNom(LNom)].push_back(LMetaInfo);
  return LMetaInfo;
}

IRef<IMetaInfoClasse> TListeMetaInfo::GetMetaInfoClasse(TClass AClasse) {
  if (!AClasse) return nullptr;
  const QString LNom = NormaliserNom(AClasse->ClassName());
  if (const auto LListe = FAssocStringInterface.find(LNom); LListe != FAssocStringInterface.end())
    for (const IRef<IMetaInfo>& LMetaInfo : LListe->second) {
      IRef<IMetaInfoClasse> LMetaInfoClasse = Interroger<IMetaInfoClasse>(LMetaInfo);
      if (LMetaInfoClasse && LMetaInfoClasse->GetClasse() == AClasse) return LMetaInfoClasse;
    }
  IRef<IMetaInfoClasse> LParent = GetMetaInfoClasse(AClasse->ClassParent());
  const IRef<IMetaInfoClasse> LMetaInfoClasse = Creer<TMetaInfoClasse>(LNom, AClasse, std::move(LParent));
  FAssocStringInterface[LNom].push_back(LMetaInfoClasse);
  return LMetaInfoClasse;
}

IRef<IMetaInfo> TListeMetaInfo::GetMetaInfoParNom(const QString& ANom) const {
  const auto LTrouve = FAssocStringInterface.find(NormaliserNom(ANom));
  if (LTrouve == FAssocStringInterface.end() || LTrouve->second.size() != 1) return nullptr;
  return LTrouve->second.front();
}

namespace {

TListeMetaInfo* GListe = nullptr;
std::recursive_mutex* GSection = nullptr;

}  // namespace

TListeMetaInfo* TSingletonMetaInfo::Liste() {
  if (!GListe) {
    GSection = new std::recursive_mutex;
    GListe = new TListeMetaInfo;
    RecenserFinalisation<TSingletonMetaInfo>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  return GListe;
}

void TSingletonMetaInfo::EntrerSectionCritique() {
  Liste();
  GSection->lock();
}

void TSingletonMetaInfo::SortirSectionCritique() { GSection->unlock(); }

void TSingletonMetaInfo::Finaliser() {
  if (!GListe) return;
  std::exchange(GListe, nullptr)->Free();
  delete std::exchange(GSection, nullptr);
}
