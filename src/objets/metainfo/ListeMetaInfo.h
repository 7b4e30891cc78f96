#pragma once
// The meta-information registry: one meta-information per serialisable interface (by GUID and names) and
// per class (by class reference and name), so that an object can be re-created from the name written
// before it. Names are compared upper-cased; a class's name is its class name upper-cased.
//
// Threads: the look-ups take no lock. Interfaces are declared at start-up on the main thread, before other
// threads start; code that may run on several threads holds the section (TVerrou) around its look-ups,
// its class registrations (made lazily by GetMetaInfoClasse) and its instantiations. The section is
// re-entrant for its owning thread.

#include "noyau/modele/ClasseFinalisable.h"
#include "objets/metainfo/MetaInfo.h"

#include <QHashFunctions>
#include <QStringList>

#include <unordered_map>
#include <vector>

class TListeMetaInfo final : public TObject {
  NORVIK_CLASSE(TListeMetaInfo, TObject);

  TListeMetaInfo() = default;

  // The meta-information of AGuid; created under ANom and AAutresNoms at the first call only (later
  // names are ignored).
  IRef<IMetaInfo> GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAutresNoms = {});
  // Nil for nil; otherwise created on first request, with those of every ancestor up to TObject.
  IRef<IMetaInfoClasse> GetMetaInfoClasse(TClass AClasse);
  // The one meta-information registered under the name; nil when there is none or more than one.
  IRef<IMetaInfo> GetMetaInfoParNom(const QString& ANom) const;

  // Upper case of the invariant locale.
  static QString NormaliserNom(const QString& ANom);

protected:
  ~TListeMetaInfo() override = default;

private:
  struct THacheNom {
    std::size_t operator()(const QString& ANom) const noexcept { return qHash(ANom, 0); }
  };
  std::unordered_map<QString, std::vector<IRef<IMetaInfo>>, THacheNom> FAssocStringInterface;
  std::unordered_map<TGUID, IRef<IMetaInfo>> FAssocGuidInterface;
};

class TSingletonMetaInfo : public TClasseFinalisable {
public:
  static IRef<IMetaInfo> GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAutresNoms = {}) {
    return Liste()->GetMetaInfo(AGuid, ANom, AAutresNoms);
  }
  static IRef<IMetaInfoClasse> GetMetaInfoClasse(TClass AClasse) { return Liste()->GetMetaInfoClasse(AClasse); }
  static IRef<IMetaInfo> GetMetaInfoParNom(const QString& ANom) { return Liste()->GetMetaInfoParNom(ANom); }

  static void EntrerSectionCritique();
  static void SortirSectionCritique();

  // Holds the section for its lifetime.
  class TVerrou {
  public:
    TVerrou() { EntrerSectionCritique(); }
    ~TVerrou() { SortirSectionCritique(); }
    TVerrou(const TVerrou&) = delete;
    TVerrou& operator=(const TVerrou&) = delete;
  };

  // Early list: frees the registry, hence every meta-information and its extensions, and the section.
  static void Finaliser();

private:
  // Creates the registry and the section on first use.
  static TListeMetaInfo* Liste();
};
