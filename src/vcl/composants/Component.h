#pragma once
// The component of the VCL: an owner that frees what it owns, a name, a tag, a state, and the free
// notification that tells other components when one goes. Components answer interfaces without counting
// references (the VCL's rule): their owner decides when they go. Main thread only.

#include "noyau/modele/NonCompte.h"
#include "plateforme/Interface.h"
#include "plateforme/Objet.h"
#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <vector>

// The event and key-state types of every component, controls or not (the VCL's Classes unit).
using TNotifyEvent = std::function<void(TObject* ASender)>;
enum class TShiftStateItem : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
BOOST_DESCRIBE_ENUM(TShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble)
using TShiftState = TypeSet<TShiftStateItem>;

enum class TComponentStateItem : Byte { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating };
BOOST_DESCRIBE_ENUM(TComponentStateItem, csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating)
using TComponentState = TypeSet<TComponentStateItem>;

enum class TOperation : Byte { opInsert, opRemove };

class TComponent : public TObject {
  NORVIK_CLASSE(TComponent, TObject);

  // Inserted among AOwner's components when given.
  explicit TComponent(TComponent* AOwner);

  TComponent* Owner() const { return FOwner; }
  Integer ComponentCount() const { return Integer(FComponents.size()); }
  TComponent* Components(Integer AIndex) const { return FComponents.at(AIndex); }
  // The owned component of that name (case ignored), nullptr when none.
  TComponent* FindComponent(const String& AName) const;

  const String& GetName() const { return FName; }
  void SetName(const String& AName) { FName = AName; }
  Int64 GetTag() const { return FTag; }
  void SetTag(Int64 ATag) { FTag = ATag; }
  TComponentState ComponentState() const { return FComponentState; }

  // AComponent's Notification hears of this one's destruction (and this one of AComponent's).
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Components are not reference-counted: AObjet is borrowed, valid while the component lives.
  virtual bool GetInterface(const TGUID& AIID, void** AObjet);
  template <class I>
  I* Interface() {
    void* Objet = nullptr;
    return GetInterface(I::IID, &Objet) ? static_cast<I*>(Objet) : nullptr;
  }

  // Marks the component as loading until Loaded.
  void BeginLoading() { FComponentState.Include(TComponentStateItem::csLoading); }
  virtual void Loaded() { FComponentState.Exclude(TComponentStateItem::csLoading); }

protected:
  // Frees the owned components first (the last inserted first), then tells the free notifications.
  ~TComponent() override;
  // An owned component inserted or removed, or a component of the free notifications removed.
  virtual void Notification(TComponent* AComponent, TOperation AOperation);
  void Destroying() { FComponentState.Include(TComponentStateItem::csDestroying); }

private:
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  std::vector<TComponent*> FFreeNotifies;
  String FName;
  Int64 FTag = 0;
  TComponentState FComponentState;
};

// A component class implementing interfaces: QueryInterface answers them and those of the base, the count
// stays at -1.
template <class TBase, class... I>
class TComposantImplemente : public TBase, public TNonCompte<I...> {
public:
  using TBase::TBase;

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    return this->GetInterface(AIID, AObjet) ? S_OK : E_NOINTERFACE;
  }
  bool GetInterface(const TGUID& AIID, void** AObjet) override {
    return (Donner<I>(AIID, AObjet) || ...) || TBase::GetInterface(AIID, AObjet);
  }

private:
  template <class J>
  bool Donner(const TGUID& AIID, void** AObjet) {
    if (AIID != J::IID) return false;
    *AObjet = static_cast<J*>(this);
    return true;
  }
};
