"""The simulated receiver's parts: the Enigma1 receiver, the Enigma2 receiver (OpenWebif or the
Dreambox web interface) with its stream server, and what both share."""
