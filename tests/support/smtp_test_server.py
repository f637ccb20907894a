#!/usr/bin/env python3
"""An SMTP server on loopback for the mail tests (aiosmtpd).

Modes: "starttls" (plain connection, STARTTLS offered, AUTH only after it), "implicit"
(TLS from the first byte), "plain" (no TLS at all, AUTH offered in the clear, as a badly
configured server would). Prints "PORT <n>" once listening on a free port of 127.0.0.1.

Writes into --out:
  events.jsonl        one line per EHLO, STARTTLS, AUTH (with whether TLS was on), AUTH result
                      and message
  message-N.eml       the message as received
  message-N.json      the message as Python's email package reads it (decoded subject, sender
                      name, recipients, body, attachments with their file names)
  message-N-ek-I.bin  the decoded bytes of attachment I
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--mode", choices=["starttls", "implicit", "plain"], required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--out", required=True)
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--mechanisms", default="PLAIN,LOGIN")
    args = p.parse_args()

    ctx = None
    if args.mode != "plain":
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.key)

    events_path = os.path.join(args.out, "events.jsonl")

    def event(**kw):
        with open(events_path, "a", encoding="utf-8") as f:
            f.write(json.dumps(kw, ensure_ascii=False) + "\n")

    def write_atomic(path, data):
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)

    def tls_on(server):
        return server._tls_protocol is not None or (
            server.transport is not None and server.transport.get_extra_info("sslcontext") is not None)

    class Server(SMTP):
        async def smtp_EHLO(self, arg):
            event(event="ehlo", tls=tls_on(self))
            await super().smtp_EHLO(arg)

        async def smtp_STARTTLS(self, arg):
            event(event="starttls")
            await super().smtp_STARTTLS(arg)

        async def smtp_AUTH(self, arg):
            event(event="auth", mechanism=(arg.split() or [""])[0].upper(), tls=tls_on(self))
            await super().smtp_AUTH(arg)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login == args.user.encode("utf-8")
              and auth_data.password == args.password.encode("utf-8"))
        event(event="auth_result", mechanism=mechanism, ok=ok)
        return AuthResult(success=ok, handled=False)

    class Handler:
        def __init__(self):
            self.count = 0

        async def handle_DATA(self, server, session, envelope):
            self.count += 1
            n = self.count
            raw = envelope.original_content or envelope.content
            base = os.path.join(args.out, "message-%d" % n)
            write_atomic(base + ".eml", raw)
            msg = email.message_from_bytes(raw, policy=email.policy.default)
            head = raw.split(b"\r\n\r\n", 1)[0]
            summary = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "authenticated": bool(session.authenticated),
                "tls": tls_on(server),
                "headers_ascii": all(b < 128 for b in head),
                "subject": None if msg["subject"] is None else str(msg["subject"]),
                "from_name": msg["from"].addresses[0].display_name,
                "from_addr": msg["from"].addresses[0].addr_spec,
                "to": [a.addr_spec for a in msg["to"].addresses],
                "has_date": msg["date"] is not None and msg["date"].datetime is not None,
                "message_id": msg["message-id"],
                "body": msg.get_body(("plain",)).get_content(),
                "body_charset": msg.get_body(("plain",)).get_content_charset(),
                "attachments": [],
                "defects": [type(d).__name__ for d in msg.defects],
            }
            for i, part in enumerate(msg.iter_attachments()):
                data = part.get_payload(decode=True)
                path = "%s-ek-%d.bin" % (base, i)
                write_atomic(path, data)
                summary["attachments"].append({
                    "filename": part.get_filename(),
                    "content_type": part.get_content_type(),
                    "file": path,
                    "size": len(data),
                })
            write_atomic(base + ".json", json.dumps(summary, ensure_ascii=False).encode("utf-8"))
            event(event="message", n=n)
            return "250 OK"

    handler = Handler()
    mechanisms = {m.strip().upper() for m in args.mechanisms.split(",") if m.strip()}
    excluded = [m for m in ("PLAIN", "LOGIN") if m not in mechanisms]

    async def run():
        loop = asyncio.get_running_loop()

        def factory():
            return Server(
                handler,
                hostname="testsunucu",
                tls_context=ctx if args.mode == "starttls" else None,
                auth_required=bool(args.user),
                auth_require_tls=(args.mode == "starttls"),
                authenticator=authenticator if args.user else None,
                auth_exclude_mechanism=excluded,
                loop=loop,
            )

        server = await loop.create_server(
            factory, "127.0.0.1", 0, ssl=ctx if args.mode == "implicit" else None)
        print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
        await server.serve_forever()

    asyncio.run(run())


if __name__ == "__main__":
    main()
