"""MPEG transport streams: packets by PID and the programmes a stream's tables announce."""

PACKET = 188


def packets(data):
    return (data[i:i + PACKET] for i in range(0, len(data) - PACKET + 1, PACKET))


def pid_of(packet):
    return (packet[1] & 0x1F) << 8 | packet[2]


def only_pids(data, pids):
    """The 188-byte transport packets of the given PIDs."""
    wanted = set(pids)
    return b"".join(p for p in packets(data) if p[0] == 0x47 and pid_of(p) in wanted)


def first_section(data, pid):
    """The first table section that starts in a packet of the PID (tables here fit one packet)."""
    for p in packets(data):
        if p[0] != 0x47 or pid_of(p) != pid or not p[1] & 0x40:
            continue
        start = 4
        if p[3] & 0x20:  # adaptation field
            start += 1 + p[4]
        start += 1 + p[start]  # pointer field
        length = (p[start + 1] & 0x0F) << 8 | p[start + 2]
        return p[start:start + 3 + length]
    return b""


def programme_maps(data):
    """{programme number: PMT PID} from the PAT."""
    pat = first_section(data, 0)
    found = {}
    for i in range(8, len(pat) - 4, 4):
        number = pat[i] << 8 | pat[i + 1]
        if number:  # 0 is the network information table
            found[number] = (pat[i + 2] & 0x1F) << 8 | pat[i + 3]
    return found


def programmes(data):
    """{programme number: the PIDs a receiver streams for it} from the PAT and each PMT: the PMT,
    the PCR and every elementary stream."""
    found = {}
    for number, pmt_pid in programme_maps(data).items():
        pmt = first_section(data, pmt_pid)
        if len(pmt) < 16:
            continue
        pids = {pmt_pid, (pmt[8] & 0x1F) << 8 | pmt[9]}
        j = 12 + ((pmt[10] & 0x0F) << 8 | pmt[11])
        while j + 5 <= len(pmt) - 4:
            pids.add((pmt[j + 1] & 0x1F) << 8 | pmt[j + 2])
            j += 5 + ((pmt[j + 3] & 0x0F) << 8 | pmt[j + 4])
        found[number] = pids
    return found
