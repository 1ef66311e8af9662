// The framework in one include.
#pragma once

#include "corvel/Archive.h"
#include "corvel/Containers.h"
#include "corvel/Exception.h"
#include "corvel/File.h"
#include "corvel/Memory.h"
#include "corvel/Module.h"
#include "corvel/Object.h"
#include "corvel/Rational.h"
#include "corvel/Rect.h"
#include "corvel/Setup.h"
#include "corvel/String.h"
#include "corvel/Tree.h"
#include "corvel/Types.h"
