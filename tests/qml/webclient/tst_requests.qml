import QtQuick
import QtTest
import Parvane
import ParvaneTest
import "qrc:/qt/qml/content/resources/js/app.js" as AppJs

// The request helper against a loopback server that answers as told: which
// callback each status reaches, what goes on the wire, which answers carry
// the service's token, and the time limit.
Item {
    id: scene

    // The main screen as the helper sees it: the language it sends.
    Item {
        id: mainScreen
        property bool loading: false
        property bool partialLoading: false
        property string userLanguage: "fr_FR"
    }

    ServiceDouble {
        id: service
    }

    TestCase {
        name: "Requests"

        // Sends one request and returns what its callbacks saw, once one ran
        // and a moment later (so a second call would show).
        function send(path, data, timeLimit) {
            const calls = []
            AppJs.sendRequest(service.url(path), "POST", data === undefined ? {} : data,
                              Constants.requestsToken,
                              response => calls.push({ "kind": "success", "response": response }),
                              response => calls.push({ "kind": "error", "response": response }),
                              function() { calls.push({ "kind": "failure", "arguments": arguments.length }) },
                              timeLimit)
            tryVerify(() => calls.length > 0, 10000, "a callback runs for " + path)
            wait(100)
            compare(calls.length, 1, "exactly one callback for " + path)
            return calls[0]
        }

        function initTestCase() {
            verify(service.listen(0), "the service double listens")
        }

        function init() {
            service.clear(true)
        }

        function test_statusRouting_data() {
            return [
                { tag: "200", status: 200, kind: "success" },
                { tag: "201", status: 201, kind: "success" },
                { tag: "204", status: 204, kind: "success" },
                { tag: "399", status: 399, kind: "success" },
                { tag: "400", status: 400, kind: "error" },
                { tag: "404", status: 404, kind: "error" },
                { tag: "499", status: 499, kind: "error" },
                { tag: "500", status: 500, kind: "failure" },
                { tag: "503", status: 503, kind: "failure" },
                { tag: "199", status: 199, kind: "failure" }
            ]
        }

        function test_statusRouting(data) {
            service.answer("api/x", { "status": data.status, "body": "\"said\"",
                                      "authorization": "Bearer " + Constants.responsesToken })
            const call = send("api/x")
            compare(call.kind, data.kind)
            if (data.kind === "failure") {
                compare(call.arguments, 0, "a failure carries nothing")
            } else {
                compare(call.response.status, data.status)
                compare(call.response.token, Constants.responsesToken)
                if (data.status !== 204)
                    compare(call.response.responseText, "\"said\"")
            }
        }

        // Nothing listens on a port that was just closed.
        function test_refusedConnectionIsAFailure() {
            const closed = Qt.createQmlObject("import ParvaneTest; ServiceDouble {}", scene)
            verify(closed.listen(0))
            const port = closed.port
            closed.destroy()
            wait(50)
            const calls = []
            AppJs.sendRequest("http://127.0.0.1:" + port + "/api/app-info", "POST", {},
                              Constants.requestsToken, () => calls.push("success"),
                              () => calls.push("error"), () => calls.push("failure"))
            tryVerify(() => calls.length > 0, 10000)
            wait(100)
            compare(calls, ["failure"])
        }

        // A service that takes the request and never answers.
        function test_unansweredRequestTimesOutAsAFailure() {
            service.answer("api/slow", { "hang": true })
            const call = send("api/slow", {}, 400)
            compare(call.kind, "failure")
            compare(service.requestsFor("api/slow").length, 1, "the request did reach the service")
        }

        function test_timeLimitDoesNotCutAnAnswerShort() {
            service.answer("api/x", { "status": 200, "body": "[]" })
            compare(send("api/x", {}, 5000).kind, "success")
            wait(200)
        }

        function test_whatGoesOnTheWire() {
            service.answer("api/templates", { "status": 200, "body": "[]" })
            send("api/templates", { "os": Constants.os, "language": AppJs.serviceLanguage(),
                                    "domains": [{ "domain": "@a.fr", "start_index": 11 }] })
            const request = service.requestsFor("api/templates")[0]
            compare(request.method, "POST")
            compare(request.body, "{\"os\":\"windows\",\"language\":\"fr\",\"domains\":[{\"domain\":\"@a.fr\",\"start_index\":11}]}")
            const names = request.headers.map(h => h[0].toLowerCase())
            const values = {}
            request.headers.forEach(h => values[h[0].toLowerCase()] = h[1])
            compare(values["accept"], "application/json")
            compare(values["content-type"], "application/json")
            compare(values["authorization"], "Bearer 3f0c9a12-7b4e-4d21-a8c5-0e6b2f91d7a3")
            verify(names.indexOf("accept") < names.indexOf("content-type")
                   && names.indexOf("content-type") < names.indexOf("authorization"),
                   "Accept, Content-type, Authorization in that order: " + names)
        }

        function test_languageIsThePartBeforeTheUnderscore() {
            mainScreen.userLanguage = "en_EN"
            compare(AppJs.serviceLanguage(), "en")
            mainScreen.userLanguage = ""
            compare(AppJs.serviceLanguage(), "")
            mainScreen.userLanguage = "fr_FR"
            compare(AppJs.serviceLanguage(), "fr")
        }

        function test_onlyTheExactBearerTokenIsAccepted_data() {
            const token = "9a7e51c0-2d3b-4f86-b1e4-75c8a06d3e29"
            return [
                { tag: "exact", header: "Bearer " + token, accepted: true },
                { tag: "no prefix", header: token, accepted: false },
                { tag: "lower-case prefix", header: "bearer " + token, accepted: false },
                { tag: "upper-case token", header: "Bearer " + token.toUpperCase(), accepted: false },
                { tag: "two spaces", header: "Bearer  " + token, accepted: false },
                { tag: "trailing word", header: "Bearer " + token + " x", accepted: false },
                { tag: "the request token", header: "Bearer " + Constants.requestsToken, accepted: false },
                { tag: "no header", accepted: false }
            ]
        }

        function test_onlyTheExactBearerTokenIsAccepted(data) {
            const answer = { "status": 200, "body": "{\"version\":\"9.9.9\"}" }
            if (data.header !== undefined)
                answer.authorization = data.header
            service.answer("api/app-info", answer)
            const call = send("api/app-info")
            compare(call.kind, "success")
            const body = AppJs.acceptedBody(call.response, Constants.responsesToken)
            if (data.accepted)
                compare(body.value.version, "9.9.9")
            else
                compare(body, null)
        }

        function test_bodiesThatAreNotTheExpectedJson() {
            const accepted = { "token": Constants.responsesToken }
            compare(AppJs.acceptedBody(Object.assign({ "responseText": "<html>oops</html>" }, accepted)), null)
            compare(AppJs.acceptedBody(Object.assign({ "responseText": "" }, accepted)), null)
            compare(AppJs.refusalMessage({ "responseText": "\"Unknown domain\"" }), "Unknown domain")
            compare(AppJs.refusalMessage({ "responseText": "{\"message\":\"x\"}" }), null)
            compare(AppJs.refusalMessage({ "responseText": "Not found" }), null)
        }

        function test_sameOrigin() {
            const base = "http://127.0.0.1:8765/"
            verify(AppJs.sameOrigin("http://127.0.0.1:8765/templates/a/?lang=en", base))
            verify(AppJs.sameOrigin("HTTP://127.0.0.1:8765/x", base))
            verify(!AppJs.sameOrigin("http://127.0.0.1:8766/x", base))
            verify(!AppJs.sameOrigin("https://127.0.0.1:8765/x", base))
            verify(!AppJs.sameOrigin("http://127.0.0.1:8765@evil.example/x", base))
            verify(!AppJs.sameOrigin("file:///etc/passwd", base))
            verify(!AppJs.sameOrigin("javascript:alert(1)", base))
            verify(!AppJs.sameOrigin(undefined, base))
        }
    }
}
