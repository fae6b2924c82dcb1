// The core library's types as the library's namespaces use them.
#pragma once

#include "CoreTemplates.h"
#include "ErrorSupport.h"
#include "Flags.h"
#include "Geometry.h"
#include "RefCountedObject.h"
#include "UTFStrings.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>

namespace zarnui {

using boost::intrusive_ptr;
using zarncore::Flags;
using zarncore::PointT;
using zarncore::RectT;
using zarncore::RefCountedObject;
using zarncore::ScaleMatrixT;
using zarncore::UTF16Char;
using zarncore::UTF16String;
using zarncore::UTF8String;
using zarncore::MatrixT;
using zarncore::ScopedPtr;
using zarncore::ScIncDec;
using zarncore::MessageT;
using zarncore::CheckedCast;
using zarncore::SharedFunctions;
using zarncore::kInvalidTypeConversionKey;

} // namespace zarnui
