"""The X clients of a process, found through the X-Resource extension: the
resource base of each of its connections, for XKillClient on one of them."""

from Xlib.ext import res

from x_connection import connect


def client_bases(display_name, pid):
    """The resource bases of the connections that process pid holds."""
    connection = connect(display_name)
    try:
        reply = connection.res_query_client_ids([{"client": 0, "mask": res.LocalClientPIDMask}])
        return sorted(found.spec.client for found in reply.ids if found.value and found.value[0] == pid)
    finally:
        connection.close()


def kill_client(display_name, base):
    """XKillClient on the connection with that resource base."""
    connection = connect(display_name)
    try:
        connection.create_resource_object("window", base).kill_client()
        connection.sync()
    finally:
        connection.close()
