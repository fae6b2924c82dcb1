// Notifications about nodes and the binder that turns a member function of
// an object into a listener for a control's notification list.
#pragma once

#include "UI_CoreTypes.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <type_traits>

namespace zarnui {
namespace ui {

class UI_Node;

// Base of the control messages; the subject is the sending node.
typedef MessageT<UI_Node> UI_Message;
// Base of the messages about a node that must not change it (picture supply).
typedef MessageT<const UI_Node> UI_ConstMessage;

// The shared callables of notification lists and picture-supply functions.
typedef boost::function<void(UI_Message*)> UI_MessageFunction;
typedef boost::shared_ptr<UI_MessageFunction> UI_MessageFunctionP;
typedef boost::function<void(UI_ConstMessage*)> UI_ConstMessageFunction;
typedef boost::shared_ptr<UI_ConstMessageFunction> UI_ConstMessageFunctionP;

namespace detail {

// Which of the two message bases M derives from.
template <class M>
struct MessageBase {
    static constexpr bool kMutable = std::is_base_of<UI_Message, M>::value;
    static constexpr bool kConst = std::is_base_of<UI_ConstMessage, M>::value;
    static_assert(kMutable != kConst, "a message handler takes a class derived from MessageT<UI_Node> "
                                      "or MessageT<const UI_Node>");
    typedef typename std::conditional<kConst, UI_ConstMessage, UI_Message>::type type;
};

template <class M>
M* ConvertMessage(typename MessageBase<M>::type* message)
{
    return CheckedCast<M>(message, kInvalidTypeConversionKey, zarncore::config::kFacilityUtility, 21);
}

} // namespace detail

// A shared callable over the message base that M derives from, which casts
// each message to M and calls (object->*member)(message); a message of
// another class (or none) raises "Invalid type conversion." (105/21) to the
// sender. The object is held as a plain pointer: its owner must remove or
// clear the callable before the object goes.
template <class C, class T, class M>
boost::shared_ptr<boost::function<void(typename detail::MessageBase<M>::type*)>>
MakeMessageHandler(void (C::*member)(M*), T* object)
{
    typedef typename detail::MessageBase<M>::type Base;
    C* target = object;
    return boost::make_shared<boost::function<void(Base*)>>(
        [member, target](Base* message) { (target->*member)(detail::ConvertMessage<M>(message)); });
}

template <class C, class T, class M>
boost::shared_ptr<boost::function<void(typename detail::MessageBase<M>::type*)>>
MakeMessageHandler(void (C::*member)(M*) const, const T* object)
{
    typedef typename detail::MessageBase<M>::type Base;
    const C* target = object;
    return boost::make_shared<boost::function<void(Base*)>>(
        [member, target](Base* message) { (target->*member)(detail::ConvertMessage<M>(message)); });
}

} // namespace ui
} // namespace zarnui
