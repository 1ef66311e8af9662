// The interface through which a description program opens an object of the
// recognition system: numbered fields, dynamic fields and numbered methods.
#pragma once

#include "corvel/Containers.h"

class CTypifiedObjectBase;
class CTypeDescription;

class CExtendableBase {
public:
  virtual ~CExtendableBase() = default;
  // Writes field k into result (a value of the field's type).
  virtual void GetField(int k, CTypifiedObjectBase* result) = 0;
  // Adds a dynamic field of the type.
  virtual void AddField(const CTypeDescription* type) = 0;
  // Assigns field k from value.
  virtual void SetField(int k, const CTypifiedObjectBase& value) = 0;
  // Appends the type ids of method k's parameters, in parameter order.
  virtual void GetMethodParameters(int k, Corv::CArray<int>& typeIds) = 0;
  // Calls method k; arguments[0] is the value of the last parameter.
  virtual void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                          CTypifiedObjectBase* result) = 0;
};
